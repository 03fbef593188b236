/*
 * Reads typed lines in one of two ways, both driven by handlers on the io_context that start the
 * next read themselves. EditedInput waits until the terminal is readable and lets the line editor
 * take what is there. PlainInput reads a pipe asynchronously, or posts one blocking getline at a
 * time. In both, stopped_ is what ends the chain, since a handler may call Stop while a line is
 * being delivered.
 */
#include "chathost/input_source.h"

#include <unistd.h>

#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <asio/posix/stream_descriptor.hpp>
#include <asio/read_until.hpp>
#include <iostream>

#include "chathost/line_editor.h"

namespace quizzle::chathost {
namespace {

class EditedInput final : public InputSource {
 public:
  // Works on a duplicate, so closing input_ leaves standard input itself open.
  explicit EditedInput(asio::io_context& io) : io_(io), input_(io, ::dup(STDIN_FILENO)) {}
  void Start(LineHandler onLine, std::function<void()> onEnd) override {
    editor_ = std::make_unique<LineEditor>(
        "> ",
        [this, onLine = std::move(onLine)](std::string line) {
          // One ReadAvailable may complete several lines; those after a Stop are dropped here.
          if (!stopped_) onLine(std::move(line));
        },
        [this, onEnd = std::move(onEnd)] {
          if (!stopped_) onEnd();
        });
    Wait();
  }
  // Called from inside a line handler too, so the editor goes once the handler has returned.
  void Stop() override {
    stopped_ = true;
    std::error_code ignored;
    input_.cancel(ignored);
    asio::post(io_, [this] { editor_.reset(); });
  }
  void Print(std::string_view line) override {
    // There is no editor before Start or once the reset posted by Stop has run.
    if (editor_) {
      editor_->PrintAbove(line);
    } else {
      std::cout << line << std::endl;
    }
  }

 private:
  void Wait() {
    // A wait fires once, so it is started again after each read. Cancelling it arrives here as an
    // error.
    input_.async_wait(asio::posix::stream_descriptor::wait_read, [this](std::error_code error) {
      if (error || stopped_) return;
      editor_->ReadAvailable();
      if (!stopped_) Wait();
    });
  }
  asio::io_context& io_;
  asio::posix::stream_descriptor input_;
  std::unique_ptr<LineEditor> editor_;
  bool stopped_ = false;
};

// Pipes are read as they fill; a regular file (which cannot be waited on) a line at a time
// between other work.
class PlainInput final : public InputSource {
 public:
  explicit PlainInput(asio::io_context& io) : io_(io), input_(io) {
    std::error_code error;
    // Assigning fails for a descriptor the reactor cannot watch, such as a regular file, and that
    // failure selects ReadFileLine.
    input_.assign(::dup(STDIN_FILENO), error);
    waitable_ = !error;
  }
  void Start(LineHandler onLine, std::function<void()> onEnd) override {
    onLine_ = std::move(onLine);
    onEnd_ = std::move(onEnd);
    waitable_ ? ReadPipe() : ReadFileLine();
  }
  void Stop() override {
    stopped_ = true;
    std::error_code ignored;
    input_.cancel(ignored);
  }
  void Print(std::string_view line) override { std::cout << line << std::endl; }

 private:
  void ReadPipe() {
    asio::async_read_until(input_, asio::dynamic_buffer(buffer_), '\n', [this](std::error_code error, std::size_t n) {
      if (stopped_) return;
      if (error) {
        // Input may end without a newline; what is left still counts as a line and goes out before
        // onEnd_.
        if (!buffer_.empty()) Deliver(std::exchange(buffer_, {}));
        return onEnd_();
      }
      // n counts the newline: with `hi\nyo` buffered, n is 3, the line is `hi`, and `yo` stays for
      // the next read, which may have arrived in the same chunk.
      std::string line = buffer_.substr(0, n - 1);
      buffer_.erase(0, n);
      Deliver(std::move(line));
      if (!stopped_) ReadPipe();
    });
  }
  void ReadFileLine() {
    // Posting instead of looping lets other handlers run between lines.
    asio::post(io_, [this] {
      if (stopped_) return;
      std::string line;
      if (!std::getline(std::cin, line)) return onEnd_();
      Deliver(std::move(line));
      ReadFileLine();
    });
  }
  void Deliver(std::string line) {
    // Lines ending in CR LF lose the CR too.
    if (line.ends_with('\r')) line.pop_back();
    onLine_(std::move(line));
  }
  asio::io_context& io_;
  asio::posix::stream_descriptor input_;
  bool waitable_ = false;
  bool stopped_ = false;
  std::string buffer_;
  LineHandler onLine_;
  std::function<void()> onEnd_;
};

}  // namespace

std::unique_ptr<InputSource> MakeInputSource(asio::io_context& io, bool terminal) {
  if (terminal) return std::make_unique<EditedInput>(io);
  return std::make_unique<PlainInput>(io);
}

}  // namespace quizzle::chathost
