#pragma once
// The one call from the parse task into the query parser.

#include <set>
#include <string>

#include "model/code_tables.h"
#include "model/database_server.h"
#include "model/range.h"

namespace YX {

namespace Component {
class AbstractTopLevelQueryComponent;
}

using YXChangedElementSet = std::set<TopLevelQueryComponentElementEnum>;

// Rebuilds `target` (null: only the text is judged) from `text` for the
// database kind; rejections leave their message in `errorText`.
void parseIntoStatement(Component::AbstractTopLevelQueryComponent* target, const std::string& text,
                        DatabaseType databaseType, const std::string& defaultSchema, YXChangedElementSet& changed,
                        std::string& errorText, YXRange& range);

} // namespace YX
