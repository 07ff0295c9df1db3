// Where the trace goes: all or nothing. A file is written beside its target
// and takes the target's place only when the run has finished.
#pragma once

#include <QFileDevice>
#include <memory>
#include <string>

namespace korvex::sim {

class TTraceOutput {
 public:
  // Opens the output before the run starts ("-" is standard output).
  // Throws TBadInput when it cannot be written.
  explicit TTraceOutput(const std::string& path);

  // Throws TRunFailure when the write fails.
  void Write(const std::string& line);
  // Puts the finished trace in place. Throws TRunFailure.
  void Finish();

 private:
  [[noreturn]] void Fail() const;

  std::string path_;
  std::unique_ptr<QFileDevice> file_;
};

}  // namespace korvex::sim
