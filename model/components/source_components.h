#pragma once
// Sources: the values of the FROM tree's nodes.

#include <string>
#include <vector>

#include "model/code_tables.h"
#include "model/components/query_component.h"
#include "model/components/quoted_name.h"

namespace YX::Component::SQL {

class SQLAbstractConditionComponent;
class SQLSelectStmtComponent;

class SQLAbstractSourceComponent : public AbstractQueryComponent {
public:
    QuotedName aliasQuoted; // first: it fills the room the base leaves at its end
    std::string alias;

    SQLAbstractSourceComponent() = default;
};

class SQLIdentifierSourceComponent : public SQLAbstractSourceComponent {
public:
    // Outermost part first; the last part is the schema.
    std::vector<std::string> qualifierPath;
    QuotedPath qualifierPathQuoted;
    QuotedName objectNameQuoted;
    std::string objectName; // table or view name
};

class SQLJoinSourceNodeComponent : public SQLAbstractSourceComponent {
public:
    int32_t joinType = JoinTypeCustom;
    // The join operator as written; the SQL text uses it for a custom join type.
    std::string customJoinText;
    SQLAbstractConditionComponent* condition = nullptr; // owned head of the ON chain
    bool usingClause = false; // the condition is a USING list

    ~SQLJoinSourceNodeComponent() override;
};

class SQLBracketedSourceNodeComponent : public SQLAbstractSourceComponent {
};

class SQLAnyExpressionSourceComponent : public SQLAbstractSourceComponent {
public:
    std::string expression;
};

class SQLSubquerySourceComponent : public SQLAbstractSourceComponent {
public:
    SQLSelectStmtComponent* statement = nullptr; // owned

    ~SQLSubquerySourceComponent() override;
};

} // namespace YX::Component::SQL
