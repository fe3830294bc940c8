/*
 * Turns a scenario file into a Scenario ready to play, or into a Failure that names the file and
 * line at fault. The comments at the top are read first, because they decide how the rest is read.
 * Files named by `# then:` lines are then loaded, filled in and sent through the same parse_text,
 * before the scenario's own commands are looked at. With a `# each:` line the body is parsed once
 * for each value; when the caller picks no value, those passes serve as checks and the result
 * carries only what the header says. The body is kept as the file's own lines throughout, so an
 * index plus one is the line number to report.
 */
#include "scenario/ScenarioParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>
#include <vector>

#include "scenario/ScenarioLineParser.h"

namespace {

// Holds no place: the line number travels separately, and failure_at or the caller puts file and
// line in front of the message.
struct LineError {
    std::string message;
};
using Why = std::optional<LineError>;

std::string shown(std::string_view text) { return shown_word(text); }

// The whole text has to be the number: an empty text, `7x` or a leading blank fails.
bool parse_int64(std::string_view text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool is_int32(std::string_view text) {
    std::int64_t n = 0;
    return parse_int64(text, n) && n >= std::numeric_limits<std::int32_t>::min() &&
           n <= std::numeric_limits<std::int32_t>::max();
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the '\n' but keeps a '\r' before it, which is why the helpers below count '\r'
    // among the blanks. A newline at the very end adds no empty line.
    for (std::string raw; std::getline(in, raw);) lines.push_back(std::move(raw));
    return lines;
}

// The text after '#' of a comment line, or nothing for a command or blank line.
std::optional<std::string_view> comment_of(std::string_view raw) {
    const std::size_t at = raw.find_first_not_of(" \t\r");
    // A guarded `#[...]` line passes as a comment here too; its text starts with '[' and so
    // matches no header name.
    if (at == std::string_view::npos || raw[at] != '#') return std::nullopt;
    return raw.substr(at + 1);
}

bool blank(std::string_view raw) { return raw.find_first_not_of(" \t\r") == std::string_view::npos; }

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    // For " ab " the first character kept is at 1 and the last at 2, so the length is 2 - 1 + 1 =
    // 2.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A store key or a `# then:` name: letters, digits and '_', not a digit first.
bool good_key(const std::string& k) {
    // The cast matters: isdigit and isalnum are undefined for a negative char, which a byte from
    // 0x80 up can be.
    if (k.empty() || std::isdigit(static_cast<unsigned char>(k[0]))) return false;
    return std::all_of(k.begin(), k.end(),
                       [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; });
}

// What the header lines of a file say.
struct Header {
    std::string file;
    ScenarioHeader how;
    std::optional<ScenarioEach> each;
    std::vector<ScenarioThen> thens;
};

Why read_each(std::string_view rest, int at, Header& into) {
    if (into.each) return LineError{"a second `# each:` line; give one, with every value on it"};
    const std::vector<std::string> words = words_of(rest);
    if (words.size() < 2 || !good_key(words.front())) {
        return LineError{"`# each:` wants a store key and at least one value (`-` for none)"};
    }
    ScenarioEach table;
    table.line = at;
    table.key = words.front();
    for (std::size_t w = 1; w < words.size(); ++w) {
        // Values are checked as numbers but kept as text, since they are put into the lines as
        // written.
        const std::string& v = words[w];
        if (v != "-" && !is_int32(v)) {
            return LineError{"`# each: " + table.key + "` value '" + shown(v) +
                             "' is neither a 32-bit whole number nor `-`"};
        }
        // Compared as text, so `1` and `01` count as two values.
        if (std::find(table.values.begin(), table.values.end(), v) != table.values.end()) {
            return LineError{"`# each: " + table.key + "` lists " + v + " twice"};
        }
        table.values.push_back(v);
    }
    // Set only after every value has passed, so a failed line leaves no half-filled table.
    into.each = std::move(table);
    return std::nullopt;
}

// A `.then` file beside this one, by its plain name (no folder, so that a
// scenario reaches nothing outside its own), and KEY=VALUE pairs.
Why read_then(std::string_view rest, int at, Header& into) {
    const std::vector<std::string> words = words_of(rest);
    if (words.empty()) return LineError{"`# then:` wants a .then file beside this one, and KEY=VALUE pairs"};
    const std::string& name = words.front();
    // The ending `.then` is five characters long, so a name of that length or less has nothing
    // before it.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || !name.ends_with(".then") ||
        name.size() <= 5) {
        return LineError{"`# then: " + shown(name) + "`: give the plain name of a .then file beside this one"};
    }
    ScenarioThen then;
    then.line = at;
    // Built on the folder of the file being parsed, not the working directory: `# then: b.then` in
    // dir/a gives dir/b.then.
    then.file = (std::filesystem::path(into.file).parent_path() / name).string();
    for (std::size_t w = 1; w < words.size(); ++w) {
        const std::string& pair = words[w];
        const std::size_t eq = pair.find('=');
        // Without a '=', `eq` is npos and min cuts it to the whole word, which keeps substr in
        // range; the next test then refuses the pair. The first '=' splits, so `A=b=c` gives A the
        // value `b=c`, and `A=` gives it an empty one.
        const std::string key = pair.substr(0, std::min(eq, pair.size()));
        if (eq == std::string::npos || !good_key(key)) {
            return LineError{"`# then: " + shown(name) + "`: '" + shown(pair) + "' is not KEY=VALUE"};
        }
        for (const auto& [k, v] : then.values) {
            if (k == key) return LineError{"`# then: " + shown(name) + "` gives " + key + " twice"};
        }
        then.values.emplace_back(key, pair.substr(eq + 1));
    }
    into.thens.push_back(std::move(then));
    return std::nullopt;
}

// Options for the run; which of them a scenario may give is the command line's to say.
Why read_args(std::string_view rest, int at, Header& into) {
    const std::vector<std::string> words = words_of(rest);
    if (words.empty()) return LineError{"`# args:` gives no option"};
    // Has to come before the insert: empty args are the sign that this is the first such line.
    // Later `# args:` lines add their options behind, and the number kept stays that of the first.
    if (into.how.args.empty()) into.how.args_line = at;
    into.how.args.insert(into.how.args.end(), words.begin(), words.end());
    return std::nullopt;
}

Why read_exit(std::string_view rest, int at, Header& into) {
    if (into.how.exit) return LineError{"a second `# exit:` line; a run ends with one exit code"};
    // `rest` still begins with the blank after `exit:`, which the number reader would refuse.
    const std::string code(trimmed(rest));
    std::int64_t n = 0;
    if (!parse_int64(code, n) || n < 0 || n > 255) {
        return LineError{"`# exit:` wants the exit code the run ends with, 0 to 255; got '" + shown(code) + "'"};
    }
    into.how.exit = static_cast<int>(n);
    into.how.exit_line = at;
    return std::nullopt;
}

Why read_stderr(std::string_view rest, int at, Header& into) {
    const std::string_view text = trimmed(rest);
    if (text.empty()) return LineError{"`# stderr:` wants the text the run must print on stderr"};
    // Several of these lines may be given, and each adds one text. The line number is kept with it
    // so that check_then_header can point to it.
    into.how.stderr_texts.emplace_back(at, std::string(text));
    return std::nullopt;
}

// The header lines the parser knows, by the word after '#'; any other
// comment at the top is prose.
struct HeaderLine {
    // The colon is part of the name, so prose such as `# exit code` is not taken for a header
    // line.
    std::string_view name;
    Why (*read)(std::string_view rest, int at, Header& into);
};
constexpr HeaderLine kHeaderLines[] = {
    {"each:", read_each}, {"then:", read_then}, {"args:", read_args}, {"exit:", read_exit}, {"stderr:", read_stderr},
};

// The comments at the top, before the first command, read line by line;
// `at` is the line of the first error.
Why read_header(const std::vector<std::string>& lines, Header& into, int& at) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (blank(lines[i])) continue;
        const auto comment = comment_of(lines[i]);
        // The first line that is neither blank nor a comment ends the header, so an `# exit:`
        // further down is an ordinary comment. A `#[...]` line does not end it.
        if (!comment) return std::nullopt;
        const std::string_view c = trimmed(*comment);
        for (const HeaderLine& kind : kHeaderLines) {
            if (!c.starts_with(kind.name)) continue;
            // Lines count from 1. Set before the read, as the readers store this number in what
            // they build.
            at = static_cast<int>(i) + 1;
            if (auto e = kind.read(c.substr(kind.name.size()), at, into)) return e;
            break;
        }
    }
    return std::nullopt;
}

// A .then file plays once, after its run and on its command line, and is
// judged with it: none of the lines that say how a file is played.
Why check_then_header(const Header& header, int& at) {
    const auto refuse = [&](int line, const char* what) {
        at = line;
        return LineError{std::string("a .then file plays once, after its run: no `# ") + what + ":` in it"};
    };
    if (header.each) return refuse(header.each->line, "each");
    // This refusal also bounds the recursion in parse_text: a .then file can name no further one,
    // so files nest one level deep.
    if (!header.thens.empty()) return refuse(header.thens.front().line, "then");
    if (!header.how.args.empty()) return refuse(header.how.args_line, "args");
    if (header.how.exit) return refuse(header.how.exit_line, "exit");
    if (!header.how.stderr_texts.empty()) return refuse(header.how.stderr_texts.front().first, "stderr");
    return std::nullopt;
}

// A `.then` file's text with its values put in; the first `@NAME@` left
// without one is named.
Why put_in_values(const ScenarioThen& then, std::string& text, int& at) {
    for (const auto& [key, value] : then.values) {
        const std::string token = "@" + key + "@";
        // The search goes on behind the value just put in, so a value that contains its own token
        // is not expanded again and the loop ends. Pairs are applied in the order given, so a
        // value holding the token of a later pair is still filled in by that one.
        for (std::size_t pos = text.find(token); pos != std::string::npos; pos = text.find(token, pos + value.size())) {
            text.replace(pos, token.size(), value);
        }
    }
    // Values are single words without a newline, so putting them in has not moved any line and
    // this count matches the file.
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') ++line;
        if (text[i] != '@') continue;
        std::size_t end = i + 1;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
        // Only a good key between two '@' counts: a lone '@' or `@12@` is left as text. After a
        // miss the scan moves on by one character, so a closing '@' can still open the next name,
        // as in `@1@X@`, where X is reported.
        if (end < text.size() && text[end] == '@' && end > i + 1 && good_key(text.substr(i + 1, end - i - 1))) {
            at = line;
            return LineError{text.substr(i, end - i + 1) + " has no value on its `# then:` line"};
        }
    }
    return std::nullopt;
}

// One raw line as the run for `value` plays it: @KEY@ replaced, a guarded
// line a command or a comment. `changed` tells whether the run made a difference.
Why line_for_run(const std::string& raw, const std::optional<ScenarioEach>& each, const std::string* value,
                 std::string& out, bool& changed) {
    out = raw;
    changed = false;
    const std::size_t at = raw.find_first_not_of(" \t");
    // Tested on the raw line, before any value goes in, so a replaced token cannot turn a line
    // into a guarded one.
    const bool guarded = at != std::string::npos && raw.compare(at, 2, "#[") == 0;
    if (!each) {
        if (guarded) return LineError{"a `#[...]` line needs a `# each:` line at the top of the file"};
        return std::nullopt;
    }
    const std::string token = "@" + each->key + "@";
    // `value` is dereferenced here: it must be set whenever the file has a `# each:` line.
    for (std::size_t p = out.find(token); p != std::string::npos; p = out.find(token, p + value->size())) {
        out.replace(p, token.size(), *value);
        changed = true;
    }
    if (!guarded) return std::nullopt;
    // Searched anew, on the replaced text. The key may therefore stand in the list itself:
    // `#[@KEY@]` becomes this run's own value and always matches.
    const std::size_t open = out.find("#[");
    const std::size_t close = out.find(']', open);
    if (close == std::string::npos) return LineError{"a `#[` line lacks its closing `]`"};
    const std::vector<std::string> listed = words_of(std::string_view(out).substr(open + 2, close - open - 2));
    if (listed.empty()) return LineError{"a `#[]` line lists no value"};
    bool mine = false;
    for (const std::string& v : listed) {
        // Every listed value is checked, not just the one for this run, so a mistyped one is
        // reported whichever value is being played.
        if (std::find(each->values.begin(), each->values.end(), v) == each->values.end()) {
            return LineError{"`#[` lists " + shown(v) + ", which the `# each: " + each->key + "` line does not"};
        }
        mine = mine || v == *value;
    }
    // For `#[1 2] repeat 3`, `close` is 5 and the list is the 3 characters from position 2. The
    // run for 2 gets ` repeat 3`; the run for another value gets an empty text, which the line
    // parser takes for a blank line.
    out = mine ? out.substr(close + 1) : std::string();
    changed = true;
    return std::nullopt;
}

// repeat ... end in pairs, and nothing after kill.
Why check_structure(std::vector<ScenarioLine>& lines, int& at) {
    constexpr std::size_t kDeepest = 100;
    // Indexes of the repeats still open, innermost last, so an `end` pairs with the nearest one.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ScenarioLine& line = lines[i];
        at = line.line;
        if (line.command == "repeat") {
            if (open.size() >= kDeepest) return LineError{"repeat: more than 100 repeats inside each other"};
            open.push_back(i);
        } else if (line.command == "end") {
            if (open.empty()) return LineError{"end without a repeat before it"};
            // Partners are indexes into this vector, so no line may be inserted or removed once
            // this step has run.
            line.partner = open.back();
            lines[open.back()].partner = i;
            open.pop_back();
        } else if (line.command == "kill") {
            // An `end` may still follow, because a kill can stand inside a repeat: `repeat 2`,
            // `kill`, `end` passes. Anything else is reported at its own line, with the line of
            // the kill in the message.
            for (std::size_t j = i + 1; j < lines.size(); ++j) {
                if (lines[j].command != "end") {
                    at = lines[j].line;
                    return LineError{"nothing runs after kill (line " + std::to_string(line.line) +
                                     "); check what was kept in a second run"};
                }
            }
        }
    }
    // With several left open, the innermost is the one named.
    if (!open.empty()) {
        at = lines[open.back()].line;
        return LineError{"repeat without an end"};
    }
    return std::nullopt;
}

platform::Failure failure_at(const std::string& file, int line, const std::string& message) {
    return platform::Failure{file + ":" + std::to_string(line) + ": " + message};
}

// Copies what the header says and no more: there are no lines and no chosen value until parse_run
// adds them.
Scenario scenario_of(const Header& header) {
    Scenario scenario;
    scenario.file = header.file;
    scenario.header = header.how;
    scenario.each = header.each;
    scenario.thens = header.thens;
    return scenario;
}

// `value` is null exactly when the file has no `# each:` line; the code below dereferences it on
// that basis.
ScenarioParseResult parse_run(const Header& header, const std::vector<std::string>& lines, const std::string* value) {
    Scenario scenario = scenario_of(header);
    const std::optional<ScenarioEach>& each = header.each;
    if (value != nullptr) scenario.each_value = *value;
    const std::string for_run =
        value != nullptr ? " (in the run with " + ScenarioEach::label(each->key, *value) + ")" : "";
    // `-` stands for no value, so no set-store line is made for it. A `@KEY@` in the body is still
    // replaced, by the `-` itself.
    if (each && *value != "-") {
        ScenarioLine store;
        // This line is made here and not parsed from the body, so it takes the number of the `#
        // each:` line it comes from. Being pushed first, it is also counted in the prelude below.
        store.line = each->line;
        store.command = "set-store";
        store.args = {{each->key}, {*value}};
        store.source = "set-store " + each->key + " " + *value;
        scenario.lines.push_back(std::move(store));
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        std::string played;
        bool changed = false;
        if (auto e = line_for_run(lines[i], each, value, played, changed)) {
            return failure_at(header.file, number, e->message);
        }
        // Declared inside the loop so that it starts empty each time; a blank line leaves it so,
        // and nothing is pushed.
        std::optional<ScenarioLine> line;
        if (auto e = parse_scenario_line(played, number, line)) {
            // The run is named only if its value altered the line; otherwise the line is wrong
            // whatever the value.
            return failure_at(header.file, number, *e + (changed ? for_run : ""));
        }
        if (line) scenario.lines.push_back(std::move(*line));
    }
    int at = 0;
    // Done for each run, since guarded lines can put a `repeat` or an `end` into one run and not
    // into another.
    if (auto e = check_structure(scenario.lines, at)) return failure_at(header.file, at, e->message);
    // Counts the set-store lines before the first other command. One that comes later is an
    // ordinary line and not part of the prelude.
    std::size_t prelude = 0;
    while (prelude < scenario.lines.size() && scenario.lines[prelude].command == "set-store") ++prelude;
    scenario.prelude = prelude;
    return scenario;
}

// A `# then:` file named plainly may still be a link: where it really lies,
// links followed, must be the scenario's own folder (or below it), or the
// scenario would reach outside its folder after all. A file that is not
// there is left for the reading to name.
std::optional<std::string> outside_folder(const std::string& scenario, const std::string& then_file) {
    std::error_code error;
    // Made absolute first: a scenario given by its bare file name has an empty parent_path, which
    // canonical could not resolve.
    const std::filesystem::path folder =
        std::filesystem::canonical(std::filesystem::absolute(scenario, error).parent_path(), error);
    if (error) return std::nullopt;
    const std::filesystem::path real = std::filesystem::canonical(then_file, error);
    if (error) return std::nullopt;
    // Paths are compared name by name, not as text. For the folder /a/b, the file /a/b/c.then uses
    // up the whole folder path and is inside; /a/bc/c.then differs at the second name, though its
    // text starts the same.
    const auto [in_folder, in_real] = std::mismatch(folder.begin(), folder.end(), real.begin(), real.end());
    if (in_folder == folder.end()) return std::nullopt;
    return "it leads to " + real.string() + ", outside this scenario's folder " + folder.string();
}

// A scenario file's whole text, or what is wrong with reading it.
std::optional<std::string> read_file(const std::string& path, std::string& text) {
    std::error_code ignored;
    // Opening a directory can succeed on some systems and fail only when read, so it is told apart
    // first, with a clearer message.
    if (std::filesystem::is_directory(path, ignored)) return path + ": is a directory, not a scenario file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return path + ": cannot read the scenario file";
    // Read in pieces, so that an endless source (/dev/zero) stops at the bound.
    char buffer[64 * 1024];
    // The last piece is usually shorter than the buffer, which makes read fail although bytes
    // arrived; gcount keeps them. The next read then yields none and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Tested after each piece, so the text passes the bound by at most one buffer before
        // reading stops.
        if (text.size() > kMaxScenarioBytes) return path + ": longer than 16 MiB, which no scenario file is";
    }
    // Reaching the end also stops the loop and is no error; `bad` is set for a real read failure.
    if (in.bad()) return path + ": cannot read the scenario file";
    return std::nullopt;
}

std::vector<std::string> lines_of(const std::string& text) {
    // An editor's byte-order mark is not part of the first command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    return split_lines(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
}

platform::Expected<Header> header_of(const std::string& file, const std::vector<std::string>& lines) {
    Header header;
    // Set before the header is read, because read_then builds its paths from it.
    header.file = file;
    int at = 0;
    if (auto e = read_header(lines, header, at)) return failure_at(file, at, e->message);
    return header;
}

ScenarioParseResult parse_text(const std::string& file, const std::string& text,
                               const std::optional<std::string>& each_value, bool then_file) {
    const std::vector<std::string> lines = lines_of(text);
    platform::Expected<Header> read = header_of(file, lines);
    if (!read) return read.failure();
    Header& header = *read;
    int at = 0;
    if (then_file) {
        // Comes before the loop over `thens`, so a .then file with a `# then:` line of its own is
        // refused before anything more is opened.
        if (auto e = check_then_header(header, at)) return failure_at(file, at, e->message);
    }
    // Every file to play after the run, read and checked before the game starts.
    for (ScenarioThen& then : header.thens) {
        std::string then_text;
        // Asked before the file is read, so one that leads out of the folder is never opened as a
        // scenario.
        if (auto e = outside_folder(file, then.file)) {
            return failure_at(file, then.line,
                              "`# then: " + std::filesystem::path(then.file).filename().string() + "`: " + *e);
        }
        if (auto e = read_file(then.file, then_text)) return failure_at(file, then.line, "`# then:` " + *e);
        int line = 0;
        if (auto e = put_in_values(then, then_text, line)) {
            // Names the place in the .then file first, where the token stands, and then the `#
            // then:` line that gave it no value.
            return platform::Failure{then.file + ":" + std::to_string(line) + ": " + e->message + " (" + file + ":" +
                                     std::to_string(then.line) + ")"};
        }
        // No value is passed on, as a .then file can have no `# each:` line to choose from.
        ScenarioParseResult played = parse_text(then.file, then_text, std::nullopt, true);
        if (!played) return played;
        then.scenario = std::make_shared<const Scenario>(std::move(*played));
    }
    const std::optional<ScenarioEach>& each = header.each;
    if (!each) {
        if (each_value) {
            return platform::Failure{file + ": --each " + shown(*each_value) + ": the file has no `# each:` line"};
        }
        return parse_run(header, lines, nullptr);
    }
    if (each_value) {
        // Matched as text, as the values were stored: with `1` in the list, `01` is not found.
        if (std::find(each->values.begin(), each->values.end(), *each_value) == each->values.end()) {
            return failure_at(file, each->line, "--each " + shown(*each_value) + " is not a value of the `# each: " +
                                                    each->key + "` line");
        }
        return parse_run(header, lines, &*each_value);
    }
    // Every run checked; the caller plays them one by one.
    for (const std::string& value : each->values) {
        // The parsed run is dropped unless it failed: the first failing value ends the loop with
        // its own message. What the caller gets on success has no lines, and it asks again with
        // each value to play one.
        ScenarioParseResult run = parse_run(header, lines, &value);
        if (!run) return run;
    }
    return scenario_of(header);
}

}  // namespace

// `file` is more than a label for messages: the .then files are looked for in its folder, so it
// has to be a real path if the text names one.
ScenarioParseResult parse_scenario_text(const std::string& file, const std::string& text,
                                        const std::optional<std::string>& each_value) {
    return parse_text(file, text, each_value, false);
}

ScenarioParseResult parse_scenario_file(const std::string& path, const std::optional<std::string>& each_value) {
    std::string text;
    if (auto e = read_file(path, text)) return platform::Failure{*e};
    return parse_text(path, text, each_value, false);
}

// Reads the header alone: commands are not checked, and .then files are named in the result but
// neither opened nor parsed.
ScenarioParseResult parse_scenario_header(const std::string& path) {
    std::string text;
    if (auto e = read_file(path, text)) return platform::Failure{*e};
    platform::Expected<Header> header = header_of(path, lines_of(text));
    if (!header) return header.failure();
    return scenario_of(*header);
}
