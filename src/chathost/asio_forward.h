#pragma once
// Asio's event loop by name only: a header that takes an io_context by reference declares it
// here instead of pulling in Asio's hundreds of headers; the files that run or wait on one
// include <asio/io_context.hpp> themselves.
namespace asio {
class io_context;
}  // namespace asio
