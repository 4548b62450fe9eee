#pragma once
// Names of a table (schema and object) and of a field of it, ordered for use
// as keys of ordered sets and maps.

#include <string>

namespace YX {

struct YXIdentifierObjectPath {
    std::string schema;
    std::string objectName; // table or view name
};

struct YXIdentifierFieldPath {
    YXIdentifierObjectPath objectPath;
    std::string fieldName;
};

// By schema, then object name. Texts compare byte by byte as unsigned
// characters; a prefix orders before the longer text.
bool operator<(const YXIdentifierObjectPath& a, const YXIdentifierObjectPath& b);
// By object path, then field name.
bool operator<(const YXIdentifierFieldPath& a, const YXIdentifierFieldPath& b);

} // namespace YX
