#pragma once
// A command line read by two tables: options that take a value, each with
// its reader, and flags that set a field. The program and the headless
// runner each keep their own tables and read them with this.

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Reads one option's value into options; answers an error text or nothing.
template <class Options> struct ValueOption {
    std::string_view name;
    std::string (*read)(const std::string& value, Options& options);
};

template <class Options> struct FlagOption {
    std::string_view name;
    bool Options::*flag;
};

// Reads every argument (the program name excluded) into options; answers
// the first fault, naming the argument, or empty.
template <class Options>
[[nodiscard]] std::string readOptionTable(const std::vector<std::string>& arguments,
                                          std::span<const ValueOption<Options>> values,
                                          std::span<const FlagOption<Options>> flags,
                                          Options& options) {
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        bool flagged = false;
        for (const FlagOption<Options>& row : flags) {
            if (row.name == argument) {
                options.*(row.flag) = true;
                flagged = true;
            }
        }
        if (flagged) {
            continue;
        }
        const ValueOption<Options>* option = nullptr;
        for (const ValueOption<Options>& row : values) {
            if (row.name == argument) {
                option = &row;
            }
        }
        if (option == nullptr) {
            return "unknown argument '" + argument + "'";
        }
        if (index + 1 >= arguments.size()) {
            return argument + " needs a value";
        }
        ++index;
        std::string error = option->read(arguments[index], options);
        if (!error.empty()) {
            return error;
        }
    }
    return {};
}
