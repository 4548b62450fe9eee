/*
 * Orders object and field paths one part at a time, going on to the next part only while the
 * earlier ones are equal. Both operators use the same three-way helpers, so the fields of one
 * table sort next to each other.
 */
#include "model/identifier_paths.h"

#include <algorithm>
#include <cstring>

namespace YX {

namespace {

// Byte-wise over unsigned characters, never the signedness of char.
int compareBytes(const std::string& a, const std::string& b)
{
    size_t common = std::min(a.size(), b.size());
    if (common) {
        if (int c = std::memcmp(a.data(), b.data(), common))
            return c;
    }
    // The shared bytes are equal, so length decides: "ab" against "abc" gives -1.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int compareObjectPaths(const YXIdentifierObjectPath& a, const YXIdentifierObjectPath& b)
{
    if (int c = compareBytes(a.schema, b.schema))
        return c;
    return compareBytes(a.objectName, b.objectName);
}

} // namespace

bool operator<(const YXIdentifierObjectPath& a, const YXIdentifierObjectPath& b)
{
    return compareObjectPaths(a, b) < 0;
}

bool operator<(const YXIdentifierFieldPath& a, const YXIdentifierFieldPath& b)
{
    if (int c = compareObjectPaths(a.objectPath, b.objectPath))
        return c < 0;
    return compareBytes(a.fieldName, b.fieldName) < 0;
}

} // namespace YX
