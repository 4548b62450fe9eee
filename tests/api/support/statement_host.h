#pragma once
// A statement for the tests of the SQL text and FROM-tree exports, made and
// parsed without an engine, and the small readings a host makes of it.

#include <cstdint>
#include <string>
#include <vector>

#include <yx/yx.h>

#include "support/component_host.h"

namespace YXTest {

class HostStatement {
public:
    // A new statement parsed from `sql`; the parse must be accepted.
    explicit HostStatement(const std::string& sql, uint32_t databaseType = 1);
    ~HostStatement();
    HostStatement(const HostStatement&) = delete;
    HostStatement& operator=(const HostStatement&) = delete;

    SQLSelectStmtComponent* statement() const { return statement_; }
    AbstractQueryComponent* component() const { return reinterpret_cast<AbstractQueryComponent*>(statement_); }
    YXSQLSelectStmtComponentData data() const;
    ELEMSQLSourceExpr* from() const { return data().sourceExpr; }
    // The root node of the FROM tree, null when it has none.
    YXBinaryTreeNode* root() const;

private:
    SQLSelectStmtComponent* statement_ = nullptr;
};

// The items of a returned list, which is deleted.
std::vector<void*> takeItems(YXPointerList* list);
// The text of a component as the stringifier writes it.
std::string written(YXQueryComponentStringifier* stringifier, const void* component);
// The node's record.
YXBinaryTreeNodeData nodeData(const YXBinaryTreeNode* node);

} // namespace YXTest
