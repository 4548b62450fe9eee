// The engine's identifier-candidate tree: its root, the queue of requests,
// the refresh, and the host's children updater and foreign-key searcher.

#include <memory>

#include "api/barrier.h"
#include "api/engine_handles.h"
#include "include/yx/yx.h"

using YX::Api::barrier;
using YX::Api::fromHandle;
using YX::Api::toHandle;
namespace Code = YX::ExportCode;

YXIdentifierCandidate* yx_getIdentifierCandidateRoot(YXEngine_WIN* engine)
{
    // The host gets the address of the engine's own root, not a copy.
    return barrier(Code::yx_getIdentifierCandidateRoot, nullptr, {engine},
                   [&] { return toHandle<YXIdentifierCandidate>(fromHandle(engine)->identifierCandidateRoot()); });
}

void yx_requestRootIdentifierCandidateChildren(YXEngine_WIN* engine, bool force)
{
    barrier(Code::yx_requestRootIdentifierCandidateChildren, {engine},
            [&] { fromHandle(engine)->requestRootIdentifierCandidateChildren(force); });
}

void yx_requestIdentifierCandidateChildren(YXEngine_WIN* engine, YXIdentifierCandidate* candidate, bool force)
{
    // Only the engine is tested, so a null candidate goes on to the engine.
    barrier(Code::yx_requestIdentifierCandidateChildren, {engine},
            [&] { fromHandle(engine)->requestIdentifierCandidateChildren(fromHandle(candidate), force); });
}

void yx_refreshRequestedIdentifierCandidateChildren(YXEngine_WIN* engine)
{
    // The argument is fixed here, and the host has no say in it.
    barrier(Code::yx_refreshRequestedIdentifierCandidateChildren, {engine},
            [&] { fromHandle(engine)->refreshRequestedIdentifierCandidateChildren(true); });
}

// A null updater still counts as registered: fetches then change nothing.
void yx_registerIdentifierCandidateChildrenUpdater(YXEngine_WIN* engine, void* context, bool flag,
                                                   YXIdentifierCandidateChildrenUpdater updater)
{
    barrier(Code::yx_registerIdentifierCandidateChildrenUpdater, {engine}, [&] {
        // The three values are copied into the lambda, which outlives this call. Whatever the
        // context points to must therefore stay valid for as long as the engine may call the
        // updater.
        fromHandle(engine)->setIdentifierCandidateChildrenUpdater(
            [updater, context, flag](YX::IYXIdentifierCandidateAccessor* accessor, YX::YXIdentifierCandidate* node) {
                if (updater)
                    updater(context, flag, toHandle<IYXIdentifierCandidateAccessor>(accessor),
                            toHandle<YXIdentifierCandidate>(node));
            });
    });
}

// The set that the searcher answers is the host's hand-over: copied into the
// result, then freed here.
void yx_registerForeignKeySearcher(YXEngine_WIN* engine, void* context, YXForeignKeySearcher searcher)
{
    barrier(Code::yx_registerForeignKeySearcher, {engine}, [&] {
        // Here too the context is held only as a pointer and must outlive the registration.
        fromHandle(engine)->setForeignKeySearcher(
            [searcher, context](const YX::YXIdentifierObjectPath& table, const YX::Api::ObjectPathSet& tables) {
                // One set serves every return: a missing searcher or a null answer leaves it
                // empty, which means no links.
                YX::Api::FieldPathPairSet links;
                if (!searcher)
                    return links;
                // Both arguments are addresses of the engine's objects, lent to the host for the
                // length of this call and not to be freed by it.
                YXIdentifierFieldPathPairSet* answered =
                    searcher(context, toHandle<YXIdentifierObjectPath>(&table),
                             toHandle<YXIdentifierObjectPathSet>(&tables));
                if (!answered)
                    return links;
                // Ownership is taken before the copy, so the set is freed even if copying throws.
                // It ends in delete, so the host must answer with a set that the library allocated
                // with new, and must not touch it afterwards.
                std::unique_ptr<YX::Api::FieldPathPairSet> handedOver(fromHandle(answered));
                links = *handedOver;
                return links;
            });
    });
}
