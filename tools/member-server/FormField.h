#pragma once
// One field of a received form, as the client sent it: a text field, or a file part with its
// file name, content type and bytes.
#include <string>

namespace member {

struct FormField {
    std::string name;
    std::string value;  // the text, or the file's bytes
    bool isFile = false;
    std::string fileName;
    std::string contentType;

    bool operator==(const FormField&) const = default;
};

}  // namespace member
