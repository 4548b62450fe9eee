/* Identifier candidates, identifier paths and FROM-tree nodes, read and
   written through records that the host allocates (see YX_RECORD in
   yx_types.h for how each kind of field passes). None of these exports takes
   a lock or posts a notification. */
#ifndef YX_RECORDS_H
#define YX_RECORDS_H

#include "yx_types.h"

YX_EXTERN_C_BEGIN

typedef uint32_t YXIdentifierType; /* 1 schema, 2 to 4 kinds of table, others the host's */

/* Texts handed out by get-data stay valid until the node, path or that field
   changes. */
#define YX_FIELDS_YXIdentifierCandidateData(F, R)                                                   \
    F(R, Value, YXIdentifierCandidate*, parent, 0) /* as stored: the engine's root for a first-level node */ \
    F(R, Text, const char*, name, 8)                                                                \
    F(R, Value, YXIdentifierType, type, 16)                                                         \
    F(R, Value, uint64_t, userData, 24)                                                             \
    F(R, PointerVector, YXPointerList*, children, 32) /* the node's own children */
YX_RECORD(YXIdentifierCandidateData, 40);

#define YX_FIELDS_YXIdentifierObjectPathData(F, R) \
    F(R, Text, const char*, schema, 0)             \
    F(R, Text, const char*, objectName, 8)
YX_RECORD(YXIdentifierObjectPathData, 16);

/* objectPath, get-data: the field path's own object path, live. Set-data:
   copied from the path pointed to (null empties both texts). */
#define YX_FIELDS_YXIdentifierFieldPathData(F, R)                 \
    F(R, Embedded, YXIdentifierObjectPath*, objectPath, 0)        \
    F(R, Text, const char*, fieldName, 8)
YX_RECORD(YXIdentifierFieldPathData, 16);

#define YX_FIELDS_YXBinaryTreeNodeData(F, R)                  \
    F(R, Value, SQLAbstractSourceComponent*, value, 0)        \
    F(R, Value, YXBinaryTreeNode*, first, 8)                  \
    F(R, Value, YXBinaryTreeNode*, second, 16)
YX_RECORD(YXBinaryTreeNodeData, 24);

/* The accessor that the children updater receives, valid during that call.
   Where an export takes a node that may be null, null stands for the root of
   the engine being refreshed (add, remove children); the others refuse null.
   A child made here is the host's to free with yx_deleteIdentifierCandidate,
   like every candidate of the tree: the engine never deletes one. */
YX_EXPORT YXIdentifierCandidate* yx_addIdentifierCandidateChild(IYXIdentifierCandidateAccessor* accessor,
                                                                YXIdentifierCandidate* parent);
/* Takes the children out; they stay alive, the host's to free. */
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
