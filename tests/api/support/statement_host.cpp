/*
 * Parses SQL text into a statement without an engine and reads its parts through data records.
 * HostStatement owns the statement from constructor to destructor, so use what its readers return
 * only while it lives.
 */
#include "support/statement_host.h"

#include <gtest/gtest.h>

#include "support/engine_host.h"

namespace YXTest {

HostStatement::HostStatement(const std::string& sql, uint32_t databaseType)
    : statement_(yx_createSQLSelectStmtComponent())
{
    char* error = nullptr;
    // gtest's fatal assertions cannot be used in a constructor, so a refused parse is reported and
    // the object is still made.
    EXPECT_TRUE(yx_parseIntoTopLevelQueryComponent(reinterpret_cast<AbstractTopLevelQueryComponent*>(statement_),
                                                   sql.c_str(), databaseType, "", nullptr, &error))
        << sql;
    // take turns null into "<null>", so this asks for an error text that is present and empty.
    EXPECT_EQ(take(error), "") << sql;
}

HostStatement::~HostStatement()
{
    yx_deleteSQLSelectStmtComponent(statement_);
}

YXSQLSelectStmtComponentData HostStatement::data() const
{
    YXSQLSelectStmtComponentData record{};
    yx_getSQLSelectStmtComponentData(statement_, &record);
    return record;
}

YXBinaryTreeNode* HostStatement::root() const
{
    YXELEMSQLSourceExprData record{};
    yx_getELEMSQLSourceExprData(from(), &record);
    return record.root;
}

std::vector<void*> takeItems(YXPointerList* list)
{
    std::vector<void*> items = itemsOf(list);
    yx_deletePointerList(list);
    return items;
}

std::string written(YXQueryComponentStringifier* stringifier, const void* component)
{
    return take(yx_copyStringifiedComponent(stringifier, static_cast<const AbstractQueryComponent*>(component)));
}

YXBinaryTreeNodeData nodeData(const YXBinaryTreeNode* node)
{
    YXBinaryTreeNodeData record{};
    yx_getBinaryTreeNodeData(node, &record);
    return record;
}

} // namespace YXTest
