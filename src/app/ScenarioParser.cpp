#include "app/ScenarioParser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string_view>

#include "app/ScenarioCommands.h"
#include "app/ScenarioVariables.h"
#include "platform/core/Input.h"

namespace {

struct LineError {
    std::string message;
};

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A quoted text: `\"`, `\\` and `\*` are the escapes; `\*` keeps a star from
// making the text open-ended.
std::optional<LineError> read_quoted(const std::string& s, std::size_t& i, ScenarioArg& arg) {
    ++i;  // opening quote
    bool last_was_escaped_star = false;
    while (i < s.size() && s[i] != '"') {
        last_was_escaped_star = false;
        if (s[i] == '\\') {
            if (i + 1 >= s.size()) return LineError{"a text ends in a lone backslash"};
            const char next = s[i + 1];
            if (next != '"' && next != '\\' && next != '*') {
                return LineError{std::string("unknown escape \\") + next + " in a text (use \\\", \\\\ or \\*)"};
            }
            arg.text += next;
            last_was_escaped_star = next == '*';
            i += 2;
        } else {
            arg.text += s[i++];
        }
    }
    if (i >= s.size()) return LineError{"a text is not closed with a double quote"};
    ++i;  // closing quote
    if (i < s.size() && !is_space(s[i]) && s[i] != '#') return LineError{"a closing double quote must be followed by a blank"};
    arg.open_ended = !arg.text.empty() && arg.text.back() == '*' && !last_was_escaped_star;
    return std::nullopt;
}

std::optional<LineError> read_bare(const std::string& s, std::size_t& i, ScenarioArg& arg) {
    bool last_was_escaped_star = false;
    while (i < s.size() && !is_space(s[i]) && s[i] != '#') {
        if (s[i] == '"') return LineError{"a double quote inside a word; quote the whole text"};
        last_was_escaped_star = false;
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '*') {
            arg.text += '*';
            last_was_escaped_star = true;
            i += 2;
        } else {
            arg.text += s[i++];
        }
    }
    arg.open_ended = !arg.text.empty() && arg.text.back() == '*' && !last_was_escaped_star;
    return std::nullopt;
}

// Splits a line into words and quoted texts; '#' outside a text starts a comment.
std::optional<LineError> tokenize(const std::string& s, std::vector<ScenarioArg>& out) {
    std::size_t i = 0;
    while (true) {
        while (i < s.size() && is_space(s[i])) ++i;
        if (i >= s.size() || s[i] == '#') return std::nullopt;
        ScenarioArg arg;
        if (auto e = s[i] == '"' ? read_quoted(s, i, arg) : read_bare(s, i, arg)) return e;
        out.push_back(std::move(arg));
    }
}

bool parse_int64(std::string_view text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parse_number(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

std::optional<LineError> check_arg(ScenarioArgKind kind, const ScenarioArg& arg, const ScenarioArg* before) {
    using K = ScenarioArgKind;
    const std::string& t = arg.text;
    std::int64_t n = 0;
    double d = 0;
    switch (kind) {
        case K::Path:
            if (t.empty() || t.front() == '/' || t.back() == '/' || t.find("//") != std::string::npos) {
                return LineError{"'" + t + "' is not an object path (names joined by '/')"};
            }
            return std::nullopt;
        case K::Word:
            if (t.empty()) return LineError{"an empty name"};
            return std::nullopt;
        case K::Text:
            return std::nullopt;
        case K::Count:
            if (!parse_int64(t, n) || n < 0) return LineError{"'" + t + "' is not a frame count (a whole number from 0)"};
            return std::nullopt;
        case K::Int:
            if (!parse_int64(t, n) || n < std::numeric_limits<std::int32_t>::min() ||
                n > std::numeric_limits<std::int32_t>::max()) {
                return LineError{"'" + t + "' is not a 32-bit whole number"};
            }
            return std::nullopt;
        case K::Number:
            if (!parse_number(t, d)) return LineError{"'" + t + "' is not a number"};
            return std::nullopt;
        case K::Seconds:
            if (!parse_number(t, d) || d < 0) return LineError{"'" + t + "' is not a number of seconds from 0"};
            return std::nullopt;
        case K::Coordinate:
            if (t != "_" && !parse_number(t, d)) return LineError{"'" + t + "' is not a number or _"};
            return std::nullopt;
        case K::Key:
            if (!platform::key_from_name(t)) return LineError{"unknown key '" + t + "' (A to Z, SPACE, ESCAPE)"};
            return std::nullopt;
        case K::Variable:
            if (!ScenarioVariables::type_of(t)) {
                return LineError{"unknown variable '" + t +
                                 "' (MaxLevels, soundsEnabled, Sound_Mode, quality_Integer, quality_level, "
                                 "time_scale, listener_volume, targetTime)"};
            }
            return std::nullopt;
        case K::VarValue: {
            const auto type = ScenarioVariables::type_of(before->text);
            if (!ScenarioVariables::parse_value(*type, t)) {
                return LineError{"'" + t + "' is not a value for " + before->text};
            }
            return std::nullopt;
        }
        case K::SoundState:
            if (t != "playing" && t != "stopped") return LineError{"expected playing or stopped, got '" + t + "'"};
            return std::nullopt;
    }
    return std::nullopt;
}

std::string usage(const ScenarioCommand& command) {
    std::string out(command.name);
    for (ScenarioArgKind k : command.args) {
        out += ' ';
        out += describe(k);
    }
    return out;
}

std::optional<LineError> parse_line(const std::string& text, int number, std::optional<ScenarioLine>& out) {
    std::vector<ScenarioArg> words;
    if (auto e = tokenize(text, words)) return e;
    if (words.empty()) return std::nullopt;
    const ScenarioCommand* command = find_scenario_command(words.front().text);
    if (command == nullptr) return LineError{"unknown command '" + words.front().text + "'"};
    ScenarioLine line;
    line.line = number;
    line.command = words.front().text;
    line.args.assign(words.begin() + 1, words.end());
    std::size_t first = text.find_first_not_of(" \t");
    line.source = text.substr(first);
    while (!line.source.empty() && (line.source.back() == '\r' || is_space(line.source.back()))) line.source.pop_back();
    if (line.args.size() != command->args.size()) {
        return LineError{"'" + line.command + "' takes " + std::to_string(command->args.size()) + " argument" +
                         (command->args.size() == 1 ? "" : "s") + " (" + usage(*command) + "), got " +
                         std::to_string(line.args.size())};
    }
    for (std::size_t i = 0; i < line.args.size(); ++i) {
        const ScenarioArg* before = i > 0 ? &line.args[i - 1] : nullptr;
        if (auto e = check_arg(command->args[i], line.args[i], before)) {
            return LineError{line.command + ": " + e->message};
        }
    }
    out = std::move(line);
    return std::nullopt;
}

}  // namespace

ScenarioParseResult parse_scenario_text(const std::string& file, const std::string& text) {
    ScenarioParseResult result;
    result.scenario.file = file;
    // An editor's byte-order mark is not part of the first command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    std::string raw;
    bool in_prelude = true;
    for (int number = 1; std::getline(in, raw); ++number) {
        std::optional<ScenarioLine> line;
        if (auto e = parse_line(raw, number, line)) {
            result.error = file + ":" + std::to_string(number) + ": " + e->message;
            result.scenario.lines.clear();
            return result;
        }
        if (!line) continue;
        in_prelude = in_prelude && line->command == "set-store";
        if (in_prelude) ++result.scenario.prelude;
        result.scenario.lines.push_back(std::move(*line));
    }
    return result;
}

ScenarioParseResult parse_scenario_file(const std::string& path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        ScenarioParseResult result;
        result.error = path + ": is a directory, not a scenario file";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ScenarioParseResult result;
        result.error = path + ": cannot read the scenario file";
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        ScenarioParseResult result;
        result.error = path + ": cannot read the scenario file";
        return result;
    }
    return parse_scenario_text(path, text.str());
}
