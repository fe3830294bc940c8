/*
 * Passes each log entry to the sinks in the order they were added, and offers sinks for stderr, a
 * file and memory. The free functions log through the current engine, or straight to stderr when
 * there is none. A file sink that fails to write stores the reason and goes quiet instead of
 * throwing, so its owner has to ask for failure().
 */
#include "platform/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/SystemReason.h"

namespace platform {

void StderrLogSink::write(LogLevel level, std::string_view text) {
    // A string_view need not end in a null, so the length goes in as the precision, which printf
    // takes as an int.
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                 static_cast<int>(text.size()), text.data());
}

// Mode "w" empties a file that already exists at this path.
FileLogSink::FileLogSink(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "w")) {
    if (file_ == nullptr) throw std::runtime_error("cannot write log file " + path + ": " + system_reason(errno));
}

FileLogSink::~FileLogSink() {
    if (file_ != nullptr) std::fclose(file_);
}

std::string FileLogSink::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\\') {
            // Doubling the backslash keeps escaped text unambiguous: a real newline becomes \n,
            // while a typed backslash and n become \\n.
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

void FileLogSink::write(LogLevel level, std::string_view text) {
    if (!failure_.empty()) return;
    const std::string line = std::string(level == LogLevel::Error ? "error " : "plain ") + escape(text) + "\n";
    // Cleared so that an error left by an earlier call is not reported as the reason; if the
    // failed write sets none, EIO stands in.
    errno = 0;
    // Flushed per entry so that a crash or a kill keeps everything logged before it.
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
        failure_ = "cannot write log file " + path_ + ": " + system_reason(errno != 0 ? errno : EIO);
    }
}

void MemoryLogSink::write(LogLevel level, std::string_view text) {
    entries_.push_back({level, std::string(text)});
}

void Log::write(LogLevel level, std::string_view text) {
    for (auto& sink : sinks_) sink->write(level, text);
}

void log_plain(std::string_view text) {
    if (Engine* engine = Engine::current_or_null()) {
        engine->log().plain(text);
    } else {
        StderrLogSink{}.write(LogLevel::Plain, text);
    }
}

void log_error(std::string_view text) {
    if (Engine* engine = Engine::current_or_null()) {
        engine->log().error(text);
    } else {
        StderrLogSink{}.write(LogLevel::Error, text);
    }
}

}  // namespace platform
