#pragma once
// The one include for code that speaks the component runtime: the system's own on Windows,
// elsewhere our small layer with the same names, types and values.
#ifdef _WIN32
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>
#else
#include "automation/class_loader.h"
#include "automation/mirror/base_types.h"
#include "automation/mirror/bstr.h"
#include "automation/mirror/guid.h"
#include "automation/mirror/interfaces.h"
#include "automation/mirror/safe_array.h"
#include "automation/mirror/variant_type.h"
#endif
