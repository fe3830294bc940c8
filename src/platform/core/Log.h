#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Plain, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view text) = 0;
};

// Writes each entry to stderr for people watching the terminal.
class StderrLogSink : public LogSink {
public:
    void write(LogLevel level, std::string_view text) override;
};

// One entry a line: "plain " or "error " then the text, with newlines and
// backslashes escaped so that every entry stays on its own line. Each entry
// is flushed before write() returns.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);  // throws std::runtime_error
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;
    void write(LogLevel level, std::string_view text) override;
    static std::string escape(std::string_view text);

    // Empty while every entry has reached the file; else why the first one
    // did not ("cannot write log file F: no space left on device"). Nothing
    // more is written after a failure.
    const std::string& failure() const { return failure_; }

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    std::string failure_;
};

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Keeps every entry, for tests and scenario checks.
class MemoryLogSink : public LogSink {
public:
    void write(LogLevel level, std::string_view text) override;
    const std::vector<LogEntry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
};

class Log {
public:
    void plain(std::string_view text) { write(LogLevel::Plain, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);
    void add_sink(std::shared_ptr<LogSink> sink) { sinks_.push_back(std::move(sink)); }
    void clear_sinks() { sinks_.clear(); }

private:
    std::vector<std::shared_ptr<LogSink>> sinks_;
};

// The running engine's log; stderr when no engine is up (tools, early start-up).
void log_plain(std::string_view text);
void log_error(std::string_view text);

}  // namespace platform
