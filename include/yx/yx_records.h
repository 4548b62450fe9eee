/* Identifier candidates, identifier paths and FROM-tree nodes, read and
   written through records that the host allocates. Get-data points text
   fields at the object's own text (never freed by the host); set-data copies
   texts (null is the empty text), stores pointers unchanged and skips vector
   fields. None of these exports takes a lock or posts a notification. */
#ifndef YX_RECORDS_H
#define YX_RECORDS_H

#include "yx_types.h"

YX_EXTERN_C_BEGIN

typedef uint32_t YXIdentifierType; /* 1 schema, 2 to 4 kinds of table, others the host's */

typedef struct YXIdentifierCandidateData {
    YXIdentifierCandidate* parent; /* as stored: the engine's root for a first-level node */
    const char* name;
    YXIdentifierType type;
    uint64_t userData;
    YXPointerList* children; /* the node's own children vector; skipped by set-data */
} YXIdentifierCandidateData;
YX_RECORD_FIELD_AT(YXIdentifierCandidateData, parent, 0);
YX_RECORD_FIELD_AT(YXIdentifierCandidateData, name, 8);
YX_RECORD_FIELD_AT(YXIdentifierCandidateData, type, 16);
YX_RECORD_FIELD_AT(YXIdentifierCandidateData, userData, 24);
YX_RECORD_FIELD_AT(YXIdentifierCandidateData, children, 32);
YX_RECORD_SIZE(YXIdentifierCandidateData, 40);

typedef struct YXIdentifierObjectPathData {
    const char* schema;
    const char* objectName;
} YXIdentifierObjectPathData;
YX_RECORD_FIELD_AT(YXIdentifierObjectPathData, schema, 0);
YX_RECORD_FIELD_AT(YXIdentifierObjectPathData, objectName, 8);
YX_RECORD_SIZE(YXIdentifierObjectPathData, 16);

typedef struct YXIdentifierFieldPathData {
    /* Get-data: the field path's own object path, live. Set-data: copied from
       the path pointed to (null empties both texts). */
    YXIdentifierObjectPath* objectPath;
    const char* fieldName;
} YXIdentifierFieldPathData;
YX_RECORD_FIELD_AT(YXIdentifierFieldPathData, objectPath, 0);
YX_RECORD_FIELD_AT(YXIdentifierFieldPathData, fieldName, 8);
YX_RECORD_SIZE(YXIdentifierFieldPathData, 16);

typedef struct YXBinaryTreeNodeData {
    SQLAbstractSourceComponent* value;
    YXBinaryTreeNode* first;
    YXBinaryTreeNode* second;
} YXBinaryTreeNodeData;
YX_RECORD_FIELD_AT(YXBinaryTreeNodeData, value, 0);
YX_RECORD_FIELD_AT(YXBinaryTreeNodeData, first, 8);
YX_RECORD_FIELD_AT(YXBinaryTreeNodeData, second, 16);
YX_RECORD_SIZE(YXBinaryTreeNodeData, 24);

/* The accessor that the children updater receives, valid during that call.
   Where an export takes a node that may be null, null stands for the root of
   the engine being refreshed (add, remove children); the others refuse null. */
YX_EXPORT YXIdentifierCandidate* yx_addIdentifierCandidateChild(IYXIdentifierCandidateAccessor* accessor,
                                                                YXIdentifierCandidate* parent);
/* Takes the children out; they stay alive. */
YX_EXPORT void yx_removeIdentifierCandidateChildren(IYXIdentifierCandidateAccessor* accessor,
                                                    YXIdentifierCandidate* node);
/* Null when the parent is the root. */
YX_EXPORT YXIdentifierCandidate* yx_getIdentifierCandidateParent(IYXIdentifierCandidateAccessor* accessor,
                                                                 YXIdentifierCandidate* node);
YX_EXPORT char* yx_copyIdentifierCandidateName(IYXIdentifierCandidateAccessor* accessor,
                                               YXIdentifierCandidate* node);
YX_EXPORT void yx_setIdentifierCandidateName(IYXIdentifierCandidateAccessor* accessor, YXIdentifierCandidate* node,
                                             const char* name);
YX_EXPORT YXIdentifierType yx_getIdentifierCandidateType(IYXIdentifierCandidateAccessor* accessor,
                                                         YXIdentifierCandidate* node);
YX_EXPORT void yx_setIdentifierCandidateType(IYXIdentifierCandidateAccessor* accessor, YXIdentifierCandidate* node,
                                             YXIdentifierType type);
YX_EXPORT uint64_t yx_getIdentifierCandidateUserData(IYXIdentifierCandidateAccessor* accessor,
                                                     YXIdentifierCandidate* node);
YX_EXPORT void yx_setIdentifierCandidateUserData(IYXIdentifierCandidateAccessor* accessor,
                                                 YXIdentifierCandidate* node, uint64_t data);

/* Candidates outside the updater. A new node names its parent but is not
   added to the parent's children; the host owns it. */
YX_EXPORT YXIdentifierCandidate* yx_createIdentifierCandidate(YXIdentifierCandidate* parent);
YX_EXPORT void yx_getIdentifierCandidateData(const YXIdentifierCandidate* candidate,
                                             YXIdentifierCandidateData* record);
/* Sets parent, name, type and user data, in that order. */
YX_EXPORT void yx_setIdentifierCandidateData(YXIdentifierCandidate* candidate,
                                             const YXIdentifierCandidateData* record);
/* Frees the node and its children vector, not the children; the host takes
   the node out of its parent's children first. */
YX_EXPORT void yx_deleteIdentifierCandidate(YXIdentifierCandidate* candidate);
/* The name of the nearest ancestor of that type, from the parent up; the
   empty text (not null) when there is none. */
YX_EXPORT char* yx_copyIdentifierCandidateAncestorName(const YXIdentifierCandidate* candidate,
                                                       YXIdentifierType type);

/* Identifier paths. */
YX_EXPORT YXIdentifierObjectPath* yx_createIdentifierObjectPath(void);
YX_EXPORT void yx_getIdentifierObjectPathData(const YXIdentifierObjectPath* path,
                                              YXIdentifierObjectPathData* record);
YX_EXPORT void yx_setIdentifierObjectPathData(YXIdentifierObjectPath* path,
                                              const YXIdentifierObjectPathData* record);
YX_EXPORT void yx_deleteIdentifierObjectPath(YXIdentifierObjectPath* path);
YX_EXPORT YXIdentifierFieldPath* yx_createIdentifierFieldPath(void);
YX_EXPORT void yx_getIdentifierFieldPathData(const YXIdentifierFieldPath* path, YXIdentifierFieldPathData* record);
YX_EXPORT void yx_setIdentifierFieldPathData(YXIdentifierFieldPath* path, const YXIdentifierFieldPathData* record);
YX_EXPORT void yx_deleteIdentifierFieldPath(YXIdentifierFieldPath* path);

/* FROM-tree nodes. A slot is the address of an element's root or of a
   node's first or second. */
YX_EXPORT YXBinaryTreeNode* yx_getBinaryTreeNodeFromRef(YXBinaryTreeNode** slot);
YX_EXPORT void yx_getBinaryTreeNodeData(const YXBinaryTreeNode* node, YXBinaryTreeNodeData* record);
/* Stores the three pointers unchanged; what the node held before is neither
   deleted nor detached. */
YX_EXPORT void yx_setBinaryTreeNodeData(YXBinaryTreeNode* node, const YXBinaryTreeNodeData* record);

YX_EXTERN_C_END

#endif
