#pragma once
// One uploaded training result as the member server stored it: all fields in wire order.
#include <string>
#include <vector>

#include "member-server/FormField.h"

namespace member {

struct StoredResult {
    long long id = 0;
    std::string userid;
    std::string sessIdx;
    long long experience = 0;  // what the result added to the user's leaderboard sum
    std::vector<FormField> fields;

    const FormField* Find(const std::string& name) const {
        for (const auto& field : fields) {
            if (field.name == name) return &field;
        }
        return nullptr;
    }
    std::string Value(const std::string& name) const {
        const FormField* field = Find(name);
        return field != nullptr ? field->value : std::string();
    }
};

}  // namespace member
