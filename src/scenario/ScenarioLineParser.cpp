/*
 * Turns one line of scenario text into a checked ScenarioLine, or into a message saying what is
 * wrong with it. The text is first cut into arguments; the first of them picks the command, and
 * ArgsMatch then walks that command's list of argument kinds over the rest, moving the index `at_`
 * forward as words are taken. Each kind is looked up in a table that gives either a check for one
 * word or a reader that takes as many words as it needs. Some steps leave state for later ones: a
 * `Type.member` word sets the type, operation or field kind that the values after it are checked
 * against, so the order of kinds in a command matters. Arguments stay text here; numbers are
 * tested, not stored as numbers.
 */
#include "scenario/ScenarioLineParser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "platform/core/Declarations.h"
#include "platform/core/Input.h"
#include "platform/core/NumberText.h"
#include "scenario/GameDeclarations.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioVariables.h"

namespace {

using K = ScenarioArgKind;

// Held in an optional, so an empty Why means the step passed and `if (auto e = ...)` reads as "if
// it failed".
struct LineError {
    std::string message;
};
using Why = std::optional<LineError>;

// '\r' counts as a blank, so a line from a file with CRLF endings leaves no stray character on its
// last word.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string shown(std::string_view text) { return shown_word(text); }

// A quoted text: `\"`, `\\` and `\*` are the escapes; `\*` keeps a star from
// making the text open-ended.
Why read_quoted(const std::string& s, std::size_t& i, ScenarioArg& arg) {
    // The caller has seen the quote at s[i], so it is skipped without a test.
    ++i;  // opening quote
    arg.quoted = true;
    // An escaped star puts the same '*' into the text as a plain one, so this flag is all that
    // tells `"a\*"`, the exact text a*, from the open-ended `"a*"`. Every later character clears
    // it, as only the last one counts.
    bool last_was_escaped_star = false;
    while (i < s.size() && s[i] != '"') {
        last_was_escaped_star = false;
        if (s[i] == '\\') {
            if (i + 1 >= s.size()) return LineError{"a text ends in a lone backslash"};
            const char next = s[i + 1];
            if (next != '"' && next != '\\' && next != '*') {
                return LineError{"unknown escape \\" + shown(std::string(1, next)) +
                                 " in a text (use \\\", \\\\ or \\*)"};
            }
            arg.text += next;
            last_was_escaped_star = next == '*';
            i += 2;
        } else {
            arg.text += s[i++];
        }
    }
    // A text such as `"abc\"` ends up here: the backslash makes its last quote part of the text,
    // and no closing one is left.
    if (i >= s.size()) return LineError{"a text is not closed with a double quote"};
    ++i;  // closing quote
    // Without this, `"a"b` would pass as two arguments. A '#' may follow directly, as it starts a
    // comment.
    if (i < s.size() && !is_space(s[i]) && s[i] != '#') return LineError{"a closing double quote must be followed by a blank"};
    // The star itself stays at the end of arg.text; whoever matches an open-ended text has to
    // leave it out.
    arg.open_ended = !arg.text.empty() && arg.text.back() == '*' && !last_was_escaped_star;
    return std::nullopt;
}

// Reads up to a blank or '#', so `a#b` is the word a and then a comment. The one escape here is
// `\*`; any other backslash is kept as an ordinary character, unlike in a quoted text.
Why read_bare(const std::string& s, std::size_t& i, ScenarioArg& arg) {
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
Why tokenize(const std::string& s, std::vector<ScenarioArg>& out) {
    std::size_t i = 0;
    while (true) {
        while (i < s.size() && is_space(s[i])) ++i;
        if (i >= s.size() || s[i] == '#') return std::nullopt;
        ScenarioArg arg;
        // Both readers move `i` past what they took, which is what makes the loop advance.
        if (auto e = s[i] == '"' ? read_quoted(s, i, arg) : read_bare(s, i, arg)) return e;
        // An empty quoted text is pushed too: it counts as an argument, and the check for its kind
        // decides whether empty is allowed.
        out.push_back(std::move(arg));
    }
}

// from_chars skips no blanks and takes no plus sign, and the test on `ptr` refuses leftovers:
// `12x` stops at the x and fails. A number too large for 64 bits fails through `ec`.
bool parse_int64(std::string_view text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parse_number(std::string_view text, double& out) { return platform::parse_finite_number(text, out); }

// A number the game holds as a float: finite there too.
bool parse_float_number(std::string_view text, double& out) {
    // The range is tested while the value is still a double: 1e39 is finite there but above the
    // largest float, about 3.4e38.
    return parse_number(text, out) && std::fabs(out) <= std::numeric_limits<float>::max();
}

std::string usage(const ScenarioCommand& command) {
    std::string out(command.name);
    for (ScenarioArgKind k : command.args) {
        out += ' ';
        out += describe(k);
    }
    return out;
}

std::string list_of(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

// Checks the words of one line against its command's arguments, kind by
// kind through the table of readers below.
class ArgsMatch {
public:
    ArgsMatch(const ScenarioCommand& command, ScenarioLine& line)
        : command_(command), line_(line), args_(line.args), declared_(game_declarations()) {}

    // Kinds are taken from left to right, each starting where the one before stopped. Words still
    // left after the last kind are an error, so a reader that accepts a variable number must move
    // `at_` past all it accepts.
    Why run() {
        for (ScenarioArgKind kind : command_.args) {
            if (auto e = take(kind)) return e;
        }
        if (at_ < args_.size()) return too_many();
        return std::nullopt;
    }

private:
    // How an argument kind is read: one word, checked, or (`take`) as many
    // words as the kind needs.
    struct Reader {
        // A row fills either `check` or `take` and leaves the other null; `take` is tried first.
        ScenarioArgKind kind;
        Why (ArgsMatch::*check)(const std::string& word);
        Why (ArgsMatch::*take)();
    };
    static const Reader kReaders[];

    static const Reader& reader(ScenarioArgKind kind);

    Why take(ScenarioArgKind kind) {
        const Reader& r = reader(kind);
        if (r.take != nullptr) return (this->*r.take)();
        if (at_ >= args_.size()) return missing();
        // `at_` still points at the word being checked, and moves on only once it has passed. The
        // checks that look at the word before, through at_ - 1, depend on this.
        if (auto e = (this->*r.check)(args_[at_].text)) return wrong(e->message);
        ++at_;
        return std::nullopt;
    }
    // One word read as `kind`, at `at_`, which then moves past it.
    Why take_word(ScenarioArgKind kind) {
        // Neither the end of the line nor a null `check` is tested here: the caller must know that
        // a word is left and that the kind is a one-word kind.
        if (auto e = (this->*reader(kind).check)(args_[at_].text)) return wrong(e->message);
        ++at_;
        return std::nullopt;
    }

    Why missing() const {
        if (fixed_arity(command_)) return count_error();
        return LineError{"'" + std::string(command_.name) + "' takes " + usage(command_) + "; the line ends early"};
    }
    Why too_many() const {
        if (fixed_arity(command_)) return count_error();
        // `at_` is the first word that no kind took, so that is the one to name.
        return LineError{"'" + std::string(command_.name) + "' takes " + usage(command_) + "; '" +
                         shown(args_[at_].text) + "' is one word too many"};
    }
    // Gives the number of kinds as the number of words wanted, which holds only when each kind
    // takes exactly one word; the callers ask fixed_arity first.
    LineError count_error() const {
        const std::size_t n = command_.args.size();
        return LineError{"'" + std::string(command_.name) + "' takes " + std::to_string(n) + " argument" +
                         (n == 1 ? "" : "s") + " (" + usage(command_) + "), got " + std::to_string(args_.size())};
    }
    LineError wrong(const std::string& message) const { return LineError{std::string(command_.name) + ": " + message}; }
    static LineError not_a(const std::string& t, const std::string& what) {
        return LineError{"'" + shown(t) + "' is not " + what};
    }

    // One word of each kind.
    Why path(const std::string& t) {
        // A slash at either end, or two in a row, would mean an empty name in the path: `A/B`
        // passes, `/A`, `A/` and `A//B` do not.
        if (t.empty() || t.front() == '/' || t.back() == '/' || t.find("//") != std::string::npos) {
            return not_a(t, "an object path (names joined by '/')");
        }
        return std::nullopt;
    }
    Why name(const std::string& t) {
        // A bare word has at least one character, so this catches the quoted empty text.
        if (t.empty()) return LineError{"an empty name"};
        return std::nullopt;
    }
    Why any_text(const std::string&) { return std::nullopt; }
    Why count(const std::string& t) {
        std::int64_t n = 0;
        if (!parse_int64(t, n) || n < 0) return not_a(t, "a frame count (a whole number from 0)");
        return std::nullopt;
    }
    Why int32(const std::string& t) {
        std::int64_t n = 0;
        // Reading into 64 bits first lets the range be tested afterwards: 2147483648 is read
        // without trouble and then refused as one above the limit.
        if (!parse_int64(t, n) || n < std::numeric_limits<std::int32_t>::min() ||
            n > std::numeric_limits<std::int32_t>::max()) {
            return not_a(t, "a 32-bit whole number");
        }
        return std::nullopt;
    }
    Why number(const std::string& t) {
        double d = 0;
        if (!parse_float_number(t, d)) return not_a(t, "a number");
        return std::nullopt;
    }
    Why seconds(const std::string& t) {
        double d = 0;
        if (!parse_number(t, d) || d < 0) return not_a(t, "a number of seconds from 0");
        // A number that is merely too large gets its own message, since calling it "not a number"
        // would mislead.
        if (d > kMaxScenarioSeconds) {
            return LineError{"'" + shown(t) + "' seconds is longer than any run (at most 1e9 seconds)"};
        }
        return std::nullopt;
    }
    Why coordinate(const std::string& t) {
        double d = 0;
        if (t != "_" && !parse_float_number(t, d)) return not_a(t, "a number or _");
        return std::nullopt;
    }
    Why key(const std::string& t) {
        if (platform::key_from_name(t)) return std::nullopt;
        return LineError{"unknown key '" + shown(t) + "' (A to Z, SPACE, ESCAPE, UP, DOWN, LEFT, RIGHT)"};
    }
    Why variable(const std::string& t) {
        if (ScenarioVariables::type_of(t)) return std::nullopt;
        return LineError{"unknown variable '" + shown(t) +
                         "' (MaxLevels, soundsEnabled, Sound_Mode, quality_Integer, quality_level, "
                         "time_scale, listener_volume, targetTime)"};
    }
    Why variable_value(const std::string& t) {
        // This kind must directly follow a Variable in the command's list: the name is read back
        // from the word before, and type_of is dereferenced because that word has just passed the
        // same lookup.
        const std::string& variable = args_[at_ - 1].text;
        if (ScenarioVariables::parse_value(*ScenarioVariables::type_of(variable), t)) return std::nullopt;
        return not_a(t, "a value for " + variable);
    }
    Why literal(std::string_view wanted, const std::string& t) {
        if (t == wanted) return std::nullopt;
        return LineError{"expected '" + std::string(wanted) + "', got '" + shown(t) + "'"};
    }
    // The word to match is the text describe gives for the kind, the same one usage prints, so the
    // check and the message agree.
    Why over(const std::string& t) { return literal(describe(K::Over), t); }
    Why within(const std::string& t) { return literal(describe(K::Within), t); }
    Why boolean(const std::string& t) {
        if (t == "true" || t == "false") return std::nullopt;
        return LineError{"expected true or false, got '" + shown(t) + "'"};
    }
    Why operation(const std::string& t) {
        std::string member;
        if (auto e = split_member(t, member)) return e;
        // Kept for call_args, which checks the words after this one against the operation's
        // argument kinds.
        operation_ = type_->operation(member);
        if (operation_ != nullptr) return std::nullopt;
        std::vector<std::string> names;
        for (const auto& o : type_->operations) names.push_back(o.name);
        return LineError{type_->name + " declares no operation '" + shown(member) + "' (it declares: " +
                         list_of(names) + ")"};
    }
    Why field(const std::string& t) {
        std::string member;
        if (auto e = split_member(t, member)) return e;
        if (const platform::DeclaredType::Field* f = type_->field(member)) {
            field_kind_ = f->kind;
            return std::nullopt;
        }
        // A type with named_fields_kind takes a member name it does not list, and gives them all
        // that one kind. Listed fields are tried first, so their own kind wins.
        if (type_->named_fields_kind) {
            field_kind_ = *type_->named_fields_kind;
            return std::nullopt;
        }
        std::vector<std::string> names;
        for (const auto& f : type_->fields) names.push_back(f.name);
        return LineError{type_->name + " declares no field '" + shown(member) + "' (it declares: " + list_of(names) +
                         ")"};
    }
    Why field_value(const std::string& t) {
        // field_kind_ was left by the Field check on the word before, so this kind must come right
        // after it.
        if (platform::DeclaredValue::parse(field_kind_, t)) return std::nullopt;
        return not_a(t, std::string(platform::DeclaredValue::name_of(field_kind_)) + ", the kind of " +
                            args_[at_ - 1].text);
    }

    // "Type.member": the declared type, and the member's name.
    Why split_member(const std::string& t, std::string& member) {
        // The first dot splits: `A.b.c` is type A with member `b.c`. An empty part on either side
        // is refused before any lookup.
        const std::size_t dot = t.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == t.size()) {
            return LineError{"'" + shown(t) + "' is not Component.member"};
        }
        type_ = declared_.find(std::string_view(t).substr(0, dot));
        if (type_ == nullptr) {
            std::vector<std::string> names;
            for (const auto& d : declared_.types()) names.push_back(d->name);
            return LineError{"no component type '" + shown(t.substr(0, dot)) + "' is declared (declared: " +
                             list_of(names) + ")"};
        }
        member = t.substr(dot + 1);
        return std::nullopt;
    }

    // The kinds of more words than one, or none.
    Why texts() {
        // Takes whatever is left, even nothing, so a kind listed after this one would find no
        // words.
        at_ = args_.size();
        return std::nullopt;
    }
    Why maybe_text() {
        if (at_ < args_.size()) ++at_;
        return std::nullopt;
    }
    Why maybe_within() {
        // Leaving the part out is fine only at the end of the line; any other word here must be
        // `within`. A `within` with nothing after it is reported by take.
        if (at_ == args_.size()) return std::nullopt;
        if (args_[at_].text != "within") return wrong("expected 'within DEGREES', got '" + shown(args_[at_].text) + "'");
        ++at_;
        return take(K::Number);
    }
    Why place() {
        if (at_ >= args_.size()) return missing();
        // Two numbers in a row are X and Y. A first word that is a number without a second one is
        // refused below, not read as a path, so `3 Menu` fails while `Menu` is taken as a path.
        if (at_ + 1 < args_.size() && is_number(args_[at_]) && is_number(args_[at_ + 1])) {
            if (auto e = take_word(K::Number)) return e;
            return take_word(K::Number);
        }
        if (is_number(args_[at_])) {
            return wrong("'" + shown(args_[at_].text) + "' is a lone number: give a PATH, or X and Y");
        }
        return take_word(K::Path);
    }
    Why call_args() {
        // An operation takes all the words left, so the count is compared once up front; the loop
        // below can then index args_ without testing for the end.
        const std::size_t given = args_.size() - at_;
        if (given != operation_->args.size()) {
            std::string wanted;
            for (auto kind : operation_->args) wanted += (wanted.empty() ? "" : ", ") + std::string(platform::DeclaredValue::name_of(kind));
            return wrong(type_->name + "." + operation_->name + " takes " + std::to_string(operation_->args.size()) +
                         " argument" + (operation_->args.size() == 1 ? "" : "s") +
                         (wanted.empty() ? "" : " (" + wanted + ")") + ", got " + std::to_string(given));
        }
        for (auto kind : operation_->args) {
            if (!platform::DeclaredValue::parse(kind, args_[at_].text)) {
                return wrong("'" + shown(args_[at_].text) + "' is not " + std::string(platform::DeclaredValue::name_of(kind)));
            }
            ++at_;
        }
        return std::nullopt;
    }
    Why sound_check() {
        if (at_ >= args_.size()) return missing();
        const std::string& what = args_[at_].text;
        // Moved on before the word is judged, so that for `volume` and `plays` it already stands
        // on the value. `what` stays valid, as args_ is not changed.
        ++at_;
        if (what == "playing" || what == "stopped" || what == "loop" || what == "no-loop") return std::nullopt;
        if (what == "volume" || what == "plays") {
            if (at_ >= args_.size()) return wrong("'" + what + "' wants a value after it");
            return take_word(what == "volume" ? K::Number : K::Count);
        }
        return wrong("expected playing, stopped, loop, no-loop, volume V or plays N, got '" + shown(what) + "'");
    }
    // until "LOG TEXT" within S, or until CHECKING-LINE within S.
    Why condition() {
        // The shortest form is one log text, `within` and the seconds, which makes three words.
        if (args_.size() < 3) return missing();
        // With `"ready" within 5` there are 3 words, so `end` is 1 and only word 0 is the
        // condition. With a checking line of three words before `within 5` there are 5, `end` is
        // 3, and words 0 to 2 belong to it. The last two are left for the kinds that follow.
        const std::size_t end = args_.size() - 2;  // "within S" close the line
        const ScenarioArg& first = args_[at_];
        // A quoted text is a log text even if it spells a command's name. A bare word that names
        // no command is a log text too.
        const ScenarioCommand* inner = first.quoted ? nullptr : find_scenario_command(first.text);
        if (inner == nullptr) {
            if (end != at_ + 1) return wrong("waits for one log text or one checking line, then 'within SECONDS'");
            ++at_;
            return std::nullopt;
        }
        if (inner->acting) return wrong("waits for a log text or a checking line; '" + first.text + "' acts");
        ScenarioLine check_line;
        check_line.line = line_.line;
        check_line.command = first.text;
        check_line.args.assign(args_.begin() + static_cast<std::ptrdiff_t>(at_) + 1,
                               args_.begin() + static_cast<std::ptrdiff_t>(end));
        check_line.source = line_.source;
        // A second ArgsMatch, with its own index and type state, checks the inner words as a line
        // of their own, so too few or too many of them are caught by its `run`.
        if (auto e = ArgsMatch(*inner, check_line).run()) return LineError{"until " + e->message};
        line_.inner.push_back(std::move(check_line));
        at_ = end;
        return std::nullopt;
    }

    const ScenarioCommand& command_;
    ScenarioLine& line_;
    // Refers to the caller's line, which must outlive this object. condition() adds to line_.inner
    // while matching, but never to this vector.
    const std::vector<ScenarioArg>& args_;
    const platform::Declarations& declared_;
    std::size_t at_ = 0;
    // Set by split_member. The readers that use it without a null test run after an Operation or
    // Field word has passed.
    const platform::DeclaredType* type_ = nullptr;
    const platform::DeclaredType::Operation* operation_ = nullptr;
    platform::DeclaredValue::Kind field_kind_ = platform::DeclaredValue::Kind::Int;
};

const ArgsMatch::Reader ArgsMatch::kReaders[] = {
    {K::Path, &ArgsMatch::path, nullptr},
    {K::Word, &ArgsMatch::name, nullptr},
    {K::Text, &ArgsMatch::any_text, nullptr},
    {K::Count, &ArgsMatch::count, nullptr},
    {K::Int, &ArgsMatch::int32, nullptr},
    {K::Number, &ArgsMatch::number, nullptr},
    {K::Seconds, &ArgsMatch::seconds, nullptr},
    {K::Coordinate, &ArgsMatch::coordinate, nullptr},
    {K::Key, &ArgsMatch::key, nullptr},
    {K::Variable, &ArgsMatch::variable, nullptr},
    {K::VarValue, &ArgsMatch::variable_value, nullptr},
    {K::Over, &ArgsMatch::over, nullptr},
    {K::Within, &ArgsMatch::within, nullptr},
    {K::Boolean, &ArgsMatch::boolean, nullptr},
    {K::Operation, &ArgsMatch::operation, nullptr},
    {K::Field, &ArgsMatch::field, nullptr},
    {K::FieldValue, &ArgsMatch::field_value, nullptr},
    {K::Place, nullptr, &ArgsMatch::place},
    {K::CallArgs, nullptr, &ArgsMatch::call_args},
    {K::Texts, nullptr, &ArgsMatch::texts},
    {K::MaybeText, nullptr, &ArgsMatch::maybe_text},
    {K::MaybeWithin, nullptr, &ArgsMatch::maybe_within},
    {K::SoundCheck, nullptr, &ArgsMatch::sound_check},
    {K::Condition, nullptr, &ArgsMatch::condition},
};

const ArgsMatch::Reader& ArgsMatch::reader(ScenarioArgKind kind) {
    for (const Reader& r : kReaders) {
        if (r.kind == kind) return r;
    }
    // A kind without a row would be checked as a path, so a new kind needs its own row in the
    // table.
    return kReaders[0];
}

}  // namespace

std::string shown_word(std::string_view text) {
    // Counts bytes of the input, not of the result: a control character takes four places once
    // written out, as a tab becomes \x09.
    constexpr std::size_t kLongest = 60;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kLongest; ++i) {
        // As a signed char, a byte from 0x80 up would be negative and pass for a control
        // character; unsigned, the bytes of UTF-8 text go through unchanged.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > kLongest) out += "...";
    return out;
}

// Quotes, backslashes and '#' mean nothing here, unlike in tokenize.
std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_space(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !is_space(text[i])) ++i;
        // Blanks at the end of the text leave `i` equal to `start`, and no empty word is added.
        if (i > start) out.emplace_back(text.substr(start, i - start));
    }
    return out;
}

std::optional<std::string> parse_scenario_line(const std::string& text, int number, std::optional<ScenarioLine>& out) {
    std::vector<ScenarioArg> words;
    if (auto e = tokenize(text, words)) return e->message;
    // `out` is left as it came, so the caller must pass it empty to tell a blank line from a
    // command.
    if (words.empty()) return std::nullopt;
    // A quoted first word is never a command, even when it spells one.
    const ScenarioCommand* command = words.front().quoted ? nullptr : find_scenario_command(words.front().text);
    if (command == nullptr) return "unknown command '" + shown(words.front().text) + "'";
    ScenarioLine line;
    line.line = number;
    line.command = words.front().text;
    line.args.assign(words.begin() + 1, words.end());
    // At least one word was found, so there is a character to find and `first` is a real position.
    const std::size_t first = text.find_first_not_of(" \t");
    line.source = text.substr(first);
    while (!line.source.empty() && is_space(line.source.back())) line.source.pop_back();
    // Matching may still add an inner line, so it runs before the move; `out` is filled only with
    // a line that passed.
    if (auto e = ArgsMatch(*command, line).run()) return e->message;
    out = std::move(line);
    return std::nullopt;
}
