/*
 * Finds a record in each result list through its index word, nulls its entry when the record is
 * unlinked, and flags that slot as having lost an entry. Compacting the list is left to
 * RefreshResultLists, which renumbers only the flagged slots. ResultListBatch counts nesting in
 * ctx.batchDepth: the outermost batch clears the flags when it opens and renumbers when it closes.
 */
#include "catalog/model/ResultLists.h"

namespace kv {

namespace {
std::size_t SlotIndex(ResultSlot slot) { return static_cast<std::size_t>(slot); }
}  // namespace

std::optional<std::size_t> FindInResultList(const ModelContext& ctx, const ItemHead& rec, ResultSlot slot) {
    const IResultLists* lists = ctx.resultLists;
    if (!lists || !IsListed(rec.indexWord(slot)) || !lists->hasList(slot))
        return std::nullopt;
    // The entry is compared by address, so only this very record matches, never an equal copy.
    return ProbeListIndex(rec.indexWord(slot), lists->size(slot),
                          [&](std::size_t i) { return lists->entry(slot, i) == &rec; });
}

bool IsInAnyResultList(const ModelContext& ctx, const ItemHead& rec) {
    for (ResultSlot slot : kResultSlots) {
        if (FindInResultList(ctx, rec, slot))
            return true;
    }
    return false;
}

void UnlinkFromResultList(ModelContext& ctx, ItemHead& rec, ResultSlot slot) {
    // Also while the program closes: a list that still shows the record (a
    // sort of it waiting further up the stack) must not keep it once freed.
    if (auto at = FindInResultList(ctx, rec, slot)) {
        ctx.resultLists->clearEntry(slot, *at);
        // RefreshResultLists reads this flag to decide which lists need renumbering.
        ctx.lostEntry[SlotIndex(slot)] = true;
    }
    // The word is reset even when no entry was found, so a later FindInResultList on this record
    // returns nothing for this slot.
    rec.indexWord(slot) = kNotListed;
}

void UnlinkFromResultLists(ModelContext& ctx, ItemHead& rec) {
    for (ResultSlot slot : kResultSlots)
        UnlinkFromResultList(ctx, rec, slot);
}

void ClearRemovedFlags(ModelContext& ctx) { ctx.lostEntry = {}; }

void RefreshResultLists(ModelContext& ctx) {
    for (ResultSlot slot : kResultSlots) {
        bool& lost = ctx.lostEntry[SlotIndex(slot)];
        if (!lost)
            continue;
        // The flag is dropped even when the list's window is gone, so no renumber stays pending
        // for a list that no longer exists.
        lost = false;
        if (ctx.resultLists && ctx.resultLists->hasList(slot))
            ctx.resultLists->renumber(slot);
    }
}

ResultListBatch::ResultListBatch(ModelContext& ctx) : ctx_(ctx) {
    // Post-increment: only the batch that raises the depth from 0 to 1 clears the flags, so an
    // inner batch keeps flags the outer one has already set.
    if (ctx_.batchDepth++ == 0)
        ClearRemovedFlags(ctx_);
}

ResultListBatch::~ResultListBatch() {
    // Only the batch that brings the depth back to 0 renumbers, so nested batches renumber once.
    if (--ctx_.batchDepth == 0)
        RefreshResultLists(ctx_);
}

}  // namespace kv
