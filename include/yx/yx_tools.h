/* Tools that read the query model: searches of a FROM tree with a predicate
   that the host answers, the elements of an engine's current statement, the
   multiple-schema test and the collectors of a FROM tree's sources.

   None of them takes a lock: the host calls them on the thread that edits
   the model, or holds the engine's model lock (yx_lockEngine) when a parse
   or a modification block may run elsewhere. The element, component and
   slot pointers they return point into the model and stay valid while the
   model is not edited in a way that removes them. */
#ifndef YX_TOOLS_H
#define YX_TOOLS_H

#include "yx_types.h"

YX_EXTERN_C_BEGIN

/* FROM-tree searches. A slot is the address of the pointer that holds a node
   (an element's root, a node's first or second), read with
   yx_getBinaryTreeNodeFromRef; it lives inside the tree and is never freed.
   The predicate is the host's element callback (YXElementCallback), called
   during the search with `block` and the object under test, once per object;
   with no element callback registered, or a null block, nothing matches. */

/* Object under test: each node's value (an SQLAbstractSourceComponent*),
   the node's own value first, then its second subtree, then its first. The
   list is emptied, then receives the slot of every step of the branch down
   to the first match, the element's root slot first and the match's last;
   it stays empty when nothing matches. */
YX_EXPORT void yx_findBinaryTreeBranchPathIf_AbstractSourceComponent(ELEMSQLSourceExpr* element,
                                                                     YXPointerList* path, void* block);
/* Object under test: each node (a YXBinaryTreeNode*) in pre-order, the node,
   then its first subtree, then its second. The slot of the first match, or
   null. */
YX_EXPORT YXBinaryTreeNode** yx_obtainBinaryTreeNodeRefPtrIf_AbstractSourceComponent(ELEMSQLSourceExpr* element,
                                                                                    void* block);

/* The elements of the statement of the engine's current (last) layer, in
   place: owned by the statement, never freed by the host. Null when the
   engine has no layer or its statement is no SQL SELECT statement. */
YX_EXPORT ELEMSQLSelectColumnExpr* yx_selectColumnExprOfTopLevelQueryComponent(YXEngine_WIN* engine);
YX_EXPORT ELEMSQLSourceExpr* yx_sourceExprOfTopLevelQueryComponent(YXEngine_WIN* engine);
YX_EXPORT ELEMSQLConditionExpr* yx_whereExprOfTopLevelQueryComponent(YXEngine_WIN* engine);
YX_EXPORT ELEMSQLColumnExpr* yx_groupByExprOfTopLevelQueryComponent(YXEngine_WIN* engine);
YX_EXPORT ELEMSQLConditionExpr* yx_havingExprOfTopLevelQueryComponent(YXEngine_WIN* engine);
YX_EXPORT ELEMSQLColumnExpr* yx_orderByExprOfTopLevelQueryComponent(YXEngine_WIN* engine);
YX_EXPORT ELEMSQLLimitExpr* yx_limitExprOfTopLevelQueryComponent(YXEngine_WIN* engine);

/* True when the tables reachable from the FROM tree's root through joins
   and brackets name at least two schemas (the last qualifier of each,
   compared byte for byte); subqueries are not entered. */
YX_EXPORT bool yx_checkMultipleSchemaInvolved(const ELEMSQLSourceExpr* element);

/* The values of the FROM tree below a node (an element's root for the whole
   tree), in pre-order: a join, then its first side, then its second; a
   bracket, then its inside; a subquery source is collected, nothing inside
   it. Each returns a new pointer list, empty for a null node, that the host
   frees with yx_deletePointerList (never the components). */
/* Every value (SQLAbstractSourceComponent*). */
YX_EXPORT YXPointerList* yx_collectSourceTreeComponents(const YXBinaryTreeNode* node);
/* SQLIdentifierSourceComponent* values. */
YX_EXPORT YXPointerList* yx_collectSourceTreeIdentifierSources(const YXBinaryTreeNode* node);
/* SQLJoinSourceNodeComponent* values. */
YX_EXPORT YXPointerList* yx_collectSourceTreeJoinNodes(const YXBinaryTreeNode* node);
/* SQLSubquerySourceComponent* values. */
YX_EXPORT YXPointerList* yx_collectSourceTreeSubquerySources(const YXBinaryTreeNode* node);

YX_EXTERN_C_END

#endif
