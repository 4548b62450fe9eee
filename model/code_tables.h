#pragma once
// The code tables shared by the whole model. Fields that hold these codes are
// plain int32 (the host may write any value), so the enums have a fixed
// underlying type and unscoped, prefixed enumerators.

#include <cstdint>

namespace YX {

// Element kind: which clause of a statement.
enum TopLevelQueryComponentElementEnum : int32_t {
    TopLevelQueryComponentElementSelectColumns = 0, // ELEMSQLSelectColumnExpr
    TopLevelQueryComponentElementSource = 1,        // ELEMSQLSourceExpr
    TopLevelQueryComponentElementWhere = 2,         // ELEMSQLConditionExpr
    TopLevelQueryComponentElementGroupBy = 3,       // ELEMSQLColumnExpr
    TopLevelQueryComponentElementHaving = 4,        // ELEMSQLConditionExpr
    TopLevelQueryComponentElementOrderBy = 5,       // ELEMSQLColumnExpr
    TopLevelQueryComponentElementLimit = 6,         // ELEMSQLLimitExpr
};

constexpr int32_t kTopLevelQueryComponentElementCount = 7;

// `compareOp` of a comparison.
enum CompareOp : int32_t {
    CompareOpNone = -1,
    CompareOpEqual = 0,
    CompareOpNotEqual = 1,
    CompareOpLess = 2,
    CompareOpLessOrEqual = 3,
    CompareOpGreater = 4,
    CompareOpGreaterOrEqual = 5,
    CompareOpLike = 6,
    CompareOpNotLike = 7,
    CompareOpContains = 8,        // LIKE with a leading and a trailing wildcard
    CompareOpNotContains = 9,
    CompareOpBeginsWith = 10,     // LIKE with a trailing wildcard
    CompareOpNotBeginsWith = 11,
    CompareOpEndsWith = 12,       // LIKE with a leading wildcard
    CompareOpNotEndsWith = 13,
    CompareOpIsNull = 14,         // no right operand
    CompareOpIsNotNull = 15,      // no right operand
    CompareOpIsEmpty = 16,        // equal to the empty string, no right operand
    CompareOpIsNotEmpty = 17,     // no right operand
    CompareOpBetween = 18,        // the right operand holds the two bounds
    CompareOpNotBetween = 19,
    CompareOpIn = 20,             // the right operand holds the list
    CompareOpNotIn = 21,
};

// `joinType` of a join. 0, or any value outside the table, is written with
// the join's `customJoinText`.
enum JoinType : int32_t {
    JoinTypeCustom = 0,
    JoinTypeComma = 1,
    JoinTypeInner = 2,
    JoinTypeLeft = 3,
    JoinTypeRight = 4,
    JoinTypeCross = 5,
    JoinTypeFullOuter = 6,
};

// `connector` of a condition: joins it to the one before it in its chain.
enum LogicalOp : int32_t {
    LogicalOpNone = -1,
    LogicalOpOr = 0,
    LogicalOpAnd = 1,
};

// `direction` of ExtraDataOrderDirection.
enum OrderDirection : int32_t {
    OrderDirectionNone = 0,
    OrderDirectionAscending = 1,
    OrderDirectionDescending = 2,
};

} // namespace YX
