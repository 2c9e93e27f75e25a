#pragma once
// A request as the member server received it: path, encoding and every field in wire order
// (in the server's record, long values are cut; `cut` tells).
#include <string>
#include <vector>

#include "member-server/FormField.h"

namespace member {

struct RecordedRequest {
    std::string method;
    std::string path;
    bool multipart = false;
    bool tls = false;
    std::vector<FormField> fields;
    // Values were cut to fit the record (the request itself was handled whole).
    bool cut = false;

    // The first field of that name, or null.
    const FormField* Find(const std::string& name) const {
        for (const auto& field : fields) {
            if (field.name == name) return &field;
        }
        return nullptr;
    }
    // The first field's value of that name, or "".
    std::string Value(const std::string& name) const {
        const FormField* field = Find(name);
        return field != nullptr ? field->value : std::string();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& field : fields) names.push_back(field.name);
        return names;
    }
};

}  // namespace member
