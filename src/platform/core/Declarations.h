#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

// A value a declared field holds or a declared operation takes.
struct DeclaredValue {
    enum class Kind { Int, Float, Bool, Text };
    Kind kind = Kind::Int;
    std::int64_t whole = 0;  // Int, and Bool as 0 or 1
    double number = 0.0;     // Float
    std::string text;        // Text

    static DeclaredValue of_int(std::int64_t v) { return {Kind::Int, v, 0.0, {}}; }
    static DeclaredValue of_float(double v) { return {Kind::Float, 0, v, {}}; }
    static DeclaredValue of_bool(bool v) { return {Kind::Bool, v ? 1 : 0, 0.0, {}}; }
    static DeclaredValue of_text(std::string v) { return {Kind::Text, 0, 0.0, std::move(v)}; }
    // The value as a scenario writes it: 3, 0.5, true, "text".
    std::string written() const;
    // Reads `text` as a value of `kind`; nothing when it is not one.
    static std::optional<DeclaredValue> parse(Kind kind, std::string_view text);
    static std::string_view name_of(Kind kind);
};

// What a kind of component lets tools (scenarios, the state hash) see and
// do by name: its fields, read as values, and its operations, called with
// arguments. A type is declared once, by name, with each member it shows;
// nothing is ever looked up by guessing.
struct DeclaredType {
    struct Field {
        std::string name;
        DeclaredValue::Kind kind;
        std::function<DeclaredValue(const Component&)> read;
    };
    struct Operation {
        std::string name;
        std::vector<DeclaredValue::Kind> args;
        std::function<void(Component&, const std::vector<DeclaredValue>&)> run;
    };

    std::string name;
    // The component of this type on an object, or null.
    std::function<Component*(GameObject&)> on;
    std::vector<Field> fields;
    std::vector<Operation> operations;
    // Fields named at run time (an animator's parameters): a reader by name,
    // with the kind they all have.
    std::optional<DeclaredValue::Kind> named_fields_kind;
    std::function<std::optional<DeclaredValue>(const Component&, std::string_view)> read_named;

    const Field* field(std::string_view field_name) const;
    const Operation* operation(std::string_view operation_name) const;
};

// The declared component types, by name.
class Declarations {
public:
    template <class T>
    class Builder {
    public:
        explicit Builder(DeclaredType& type) : type_(type) {}
        Builder& field(std::string name, std::int32_t T::*member) {
            return read(std::move(name), DeclaredValue::Kind::Int,
                        [member](const T& c) { return DeclaredValue::of_int(c.*member); });
        }
        Builder& field(std::string name, float T::*member) {
            return read(std::move(name), DeclaredValue::Kind::Float,
                        [member](const T& c) { return DeclaredValue::of_float(c.*member); });
        }
        Builder& field(std::string name, bool T::*member) {
            return read(std::move(name), DeclaredValue::Kind::Bool,
                        [member](const T& c) { return DeclaredValue::of_bool(c.*member); });
        }
        Builder& field(std::string name, std::string T::*member) {
            return read(std::move(name), DeclaredValue::Kind::Text,
                        [member](const T& c) { return DeclaredValue::of_text(c.*member); });
        }
        // A field worked out from the component (a private member, a class-level value).
        Builder& read(std::string name, DeclaredValue::Kind kind, std::function<DeclaredValue(const T&)> reader) {
            type_.fields.push_back({std::move(name), kind, [reader = std::move(reader)](const Component& c) {
                                        return reader(static_cast<const T&>(c));
                                    }});
            return *this;
        }
        Builder& named_fields(DeclaredValue::Kind kind,
                              std::function<std::optional<DeclaredValue>(const T&, std::string_view)> reader) {
            type_.named_fields_kind = kind;
            type_.read_named = [reader = std::move(reader)](const Component& c, std::string_view n) {
                return reader(static_cast<const T&>(c), n);
            };
            return *this;
        }
        Builder& operation(std::string name, void (T::*fn)()) {
            return call(std::move(name), {}, [fn](T& c, const std::vector<DeclaredValue>&) { (c.*fn)(); });
        }
        Builder& operation(std::string name, void (T::*fn)(std::int32_t)) {
            return call(std::move(name), {DeclaredValue::Kind::Int}, [fn](T& c, const std::vector<DeclaredValue>& a) {
                (c.*fn)(static_cast<std::int32_t>(a[0].whole));
            });
        }
        Builder& operation(std::string name, void (T::*fn)(const std::string&)) {
            return call(std::move(name), {DeclaredValue::Kind::Text},
                        [fn](T& c, const std::vector<DeclaredValue>& a) { (c.*fn)(a[0].text); });
        }
        Builder& call(std::string name, std::vector<DeclaredValue::Kind> args,
                      std::function<void(T&, const std::vector<DeclaredValue>&)> run) {
            type_.operations.push_back({std::move(name), std::move(args),
                                        [run = std::move(run)](Component& c, const std::vector<DeclaredValue>& a) {
                                            run(static_cast<T&>(c), a);
                                        }});
            return *this;
        }

    private:
        DeclaredType& type_;
    };

    // Declares the component type T under `name`; its members follow.
    template <class T>
    Builder<T> type(std::string name) {
        auto type = std::make_unique<DeclaredType>();
        type->name = std::move(name);
        type->on = [](GameObject& o) -> Component* { return o.get_component<T>(); };
        types_.push_back(std::move(type));
        return Builder<T>(*types_.back());
    }

    const DeclaredType* find(std::string_view name) const;
    const std::vector<std::unique_ptr<DeclaredType>>& types() const { return types_; }

private:
    std::vector<std::unique_ptr<DeclaredType>> types_;
};

}  // namespace platform
