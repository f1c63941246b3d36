// What the designer types into the editors' dialogs: whole numbers checked
// against their ranges, with the standard messages a dialog shows before it
// stays open, and names cut to their fields.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

// A value a dialog could not take: the field to go back to, in the
// editor's own names of its fields, and the message to show.
template <class Field>
struct field_fault {
    Field field;
    std::string message;
    bool operator==(const field_fault&) const = default;
};

// The standard messages.
constexpr const char* TEXT_ENTER_INTEGER = "Please enter an integer.";
// "Please enter an integer between min and max."
std::string Range_Message(std::int64_t min, std::int64_t max);
// What the status line says when "Browse" chose a file that is no sprite
// of the folder it offers (the character and the fixitem editors).
constexpr const char* TEXT_INVALID_SPRITE = "Invalid sprite file";

// The whole number in text (spaces around it and a sign allowed); nothing
// for anything else, an empty text included.
std::optional<std::int64_t> Parse_Whole_Number(const std::string& text);

// Takes the number typed: the standard message when it is no number or
// lies outside min..max, else nothing and the value in out.
std::optional<std::string> Number_Refused(const std::string& text, std::int64_t min, std::int64_t max,
                                          std::int32_t& out);

// Takes the number typed into the entry of field: a fault when it is no
// number or lies outside min..max, else the value in out.
template <class Field>
std::optional<field_fault<Field>> Take_Number(const std::string& text, Field field, std::int64_t min, std::int64_t max,
                                              std::int32_t& out) {
    if (std::optional<std::string> message = Number_Refused(text, min, max, out))
        return field_fault<Field>{field, std::move(*message)};
    return std::nullopt;
}

// One entry of a form: the number in text, within min..max, into out.
template <class Field>
struct entry_check {
    using field_type = Field;
    const std::string* text;
    Field field;
    std::int64_t min, max;
    std::int32_t* out;
};
// Takes every entry of checks (entry_check rows) in order; the first fault,
// with nothing after it taken.
template <class Checks>
auto Take_Numbers(const Checks& checks) {
    using Field = typename std::remove_cvref_t<decltype(*std::begin(checks))>::field_type;
    for (const entry_check<Field>& c : checks)
        if (std::optional<field_fault<Field>> fault = Take_Number(*c.text, c.field, c.min, c.max, *c.out)) return fault;
    return std::optional<field_fault<Field>>();
}

// The name as a record keeps it: at most size - 1 characters and a
// terminator, the rest of the field zeroed.
void Put_Name(char* field, std::size_t size, const std::string& name);
template <std::size_t N>
void Put_Name(char (&field)[N], const std::string& name) {
    Put_Name(field, N, name);
}
// The name a field holds (up to its terminator or its end).
std::string Name_Of(const char* field, std::size_t size);
template <std::size_t N>
std::string Name_Of(const char (&field)[N]) {
    return Name_Of(field, N);
}
