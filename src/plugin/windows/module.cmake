# Quizzle.dll: the type library compiled from our IDL and embedded as a resource, the version
# block, the exported entry points, and dispatch, registration and error information done the
# system's way. Included by the plug-in's CMakeLists on Windows.
enable_language(RC)

find_program(QUIZZLE_WIDL_PROGRAM NAMES ${QUIZZLE_WIDL} widl REQUIRED)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(widl_target --win64)
else()
  set(widl_target --win32)
endif()

# The library refers to the system's IDispatch through stdole2.tlb, of which the build makes a
# stand-in of its own (windows/stdole2.idl): no copy of the system's file is needed.
set(type_libraries ${CMAKE_CURRENT_BINARY_DIR}/type_libraries)
set(standard_library ${type_libraries}/stdole2.tlb)
add_custom_command(OUTPUT ${standard_library}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${type_libraries}
  COMMAND ${QUIZZLE_WIDL_PROGRAM} ${widl_target} -t -o ${standard_library}
          ${CMAKE_CURRENT_SOURCE_DIR}/windows/stdole2.idl
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/stdole2.idl
  COMMENT "Compiling the stand-in for the standard type library stdole2.tlb")

set(type_library ${CMAKE_CURRENT_BINARY_DIR}/Quizzle.tlb)
add_custom_command(OUTPUT ${type_library}
  COMMAND ${QUIZZLE_WIDL_PROGRAM} ${widl_target} -t -L ${type_libraries} -o ${type_library}
          ${quizzle_idl}
  DEPENDS ${quizzle_idl} ${standard_library}
  COMMENT "Compiling the type library Quizzle.tlb")
set_source_files_properties(windows/Quizzle.rc PROPERTIES OBJECT_DEPENDS ${type_library})

target_sources(quizzle_module PRIVATE
  windows/failure_result.cpp
  windows/self_registration.cpp
  windows/typelib_dispatch.cpp
  windows/Quizzle.rc
  windows/Quizzle.def)
# windres finds the type library named in the resource script through the include path.
target_include_directories(quizzle_module PRIVATE $<$<COMPILE_LANGUAGE:RC>:${CMAKE_CURRENT_BINARY_DIR}>)
target_link_libraries(quizzle_module PRIVATE quizzle_automation oleaut32 ole32 uuid advapi32)
target_link_options(quizzle_module PRIVATE -Wl,--kill-at -Wl,--enable-stdcall-fixup)

# The system's interfaces have no virtual destructor by design (objects go through Release), so
# -Wnon-virtual-dtor flags every class that implements one. Options set on sources come after
# the shared warning options, so they win.
get_target_property(module_sources quizzle_module SOURCES)
list(FILTER module_sources INCLUDE REGEX "\\.cpp$")
set_property(SOURCE ${module_sources} APPEND PROPERTY COMPILE_OPTIONS -Wno-non-virtual-dtor)

# The late-bound test client plays a host against the real module under Wine.
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/windows ${CMAKE_BINARY_DIR}/tests/windows)

# The shipped module is stripped; its debugging information goes to Quizzle.dll.debug beside it,
# which a debugger finds through the module's .gnu_debuglink section.
find_program(QUIZZLE_OBJCOPY NAMES ${QUIZZLE_MINGW_TRIPLET}-objcopy REQUIRED)
add_custom_command(TARGET quizzle_module POST_BUILD
  COMMAND ${QUIZZLE_OBJCOPY} --only-keep-debug $<TARGET_FILE:quizzle_module> $<TARGET_FILE:quizzle_module>.debug
  COMMAND ${QUIZZLE_OBJCOPY} --strip-all --add-gnu-debuglink=$<TARGET_FILE:quizzle_module>.debug
          $<TARGET_FILE:quizzle_module>
  COMMENT "Splitting the debugging information into Quizzle.dll.debug"
  VERBATIM)
