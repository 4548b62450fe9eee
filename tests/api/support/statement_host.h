#pragma once
// A statement for the tests of the SQL text and FROM-tree exports: the
// current layer of an engine, parsed with yx_parseIntoTopLevelQueryComponent,
// and the small readings a host makes of it.

#include <cstdint>
#include <string>
#include <vector>

#include <yx/yx.h>

namespace YXTest {

class HostStatement {
public:
    // A MySQL engine whose current layer holds a new statement parsed from
    // `sql`; the parse must be accepted.
    explicit HostStatement(const std::string& sql, uint32_t databaseType = 1);
    ~HostStatement();
    HostStatement(const HostStatement&) = delete;
    HostStatement& operator=(const HostStatement&) = delete;

    YXEngine_WIN* engine() const { return engine_; }
    AbstractTopLevelQueryComponent* statement() const { return statement_; }
    AbstractQueryComponent* component() const { return reinterpret_cast<AbstractQueryComponent*>(statement_); }
    ELEMSQLSourceExpr* from() const { return yx_sourceExprOfTopLevelQueryComponent(engine_); }
    // The root node of the FROM tree, null when it has none.
    YXBinaryTreeNode* root() const;

private:
    YXEngine_WIN* engine_ = nullptr;
    AbstractTopLevelQueryComponent* statement_ = nullptr;
};

// The items of a returned list, which is deleted.
std::vector<void*> takeItems(YXPointerList* list);
// The text of a component as the stringifier writes it.
std::string written(YXQueryComponentStringifier* stringifier, const void* component);
// The node's record.
YXBinaryTreeNodeData nodeData(const YXBinaryTreeNode* node);

} // namespace YXTest
