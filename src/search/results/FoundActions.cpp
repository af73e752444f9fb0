/*
 * Maps the search window's selection and settings to actions. EnableFoundActions builds one flag
 * per action from the focused record, the selected records, the row count and whether a search is
 * running. The other functions turn a setting number or a Ctrl letter into a single action. Item
 * kinds and the Archive flag decide most cases.
 */
#include "search/results/FoundActions.h"

#include "catalog/model/Node.h"

namespace kv {

namespace {

bool isFile(const ItemHead& r) { return r.kind() == ItemFlags::File; }
bool isFolder(const ItemHead& r) { return r.kind() == ItemFlags::Folder; }
bool isArchiveFolder(const ItemHead& r) { return isFolder(r) && HasFlag(r.flags, ItemFlags::Archive); }

}  // namespace

FoundActionStates EnableFoundActions(const FoundSelection& s, const SupportedArchive& supported) {
    FoundActionStates st;
    // Focus alone enables the single-item actions; the selection plays no part in them.
    const bool single = s.focused != nullptr;
    for (FoundAction a : {FoundAction::Locate, FoundAction::EditDesc, FoundAction::Properties, FoundAction::Explorer,
                          FoundAction::View, FoundAction::Launch})
        st[a] = single;
    for (const ItemHead* rec : s.selected) {
        if (!rec)
            continue;
        st[FoundAction::Remove] = true;
        // Each flag is ORed across the selection, so one record that qualifies is enough to enable
        // it.
        st[FoundAction::AddList] |= rec->indexWord(ResultSlot::UserList) == kNotListed;
        const bool disk = rec->kind() == ItemFlags::Disk;
        st[FoundAction::SetCategory] |= !disk;
        st[FoundAction::CopyTo] |= isFolder(*rec) || (isFile(*rec) && !HasFlag(rec->flags, ItemFlags::Archive));
        // supported is asked for each qualifying archive record only until one answers true; disks
        // and records without a node are never asked.
        if (!st[FoundAction::Extract] && !disk && HasFlag(rec->flags, ItemFlags::Archive) && rec->node && supported)
            st[FoundAction::Extract] = supported(rec->node->text());
    }
    // Report follows Clear: both need at least one row.
    st[FoundAction::Clear] = s.rows > 0;
    st[FoundAction::Report] = st[FoundAction::Clear];
    // A running search turns off only Remove, Clear and Report; Add to User List and the other
    // actions stay as computed.
    if (s.searchRunning) {
        st[FoundAction::Remove] = false;
        st[FoundAction::Clear] = false;
        st[FoundAction::Report] = false;
    }
    return st;
}

FoundAction DoubleClickAction(int setting, const ItemHead& record) {
    switch (setting) {
    case 1: return FoundAction::Properties;
    case 2: return FoundAction::Explorer;
    case 3: return isFile(record) ? FoundAction::Launch : FoundAction::Explorer;
    // Setting 4 falls back to Properties for anything that is neither a file nor an archive
    // folder.
    case 4: return isFile(record) || isArchiveFolder(record) ? FoundAction::View : FoundAction::Properties;
    default: return FoundAction::None;
    }
}

FoundAction DefaultPopupAction(int setting, const ItemHead& record) {
    switch (setting) {
    case 1: return FoundAction::Properties;
    case 2: return FoundAction::Explorer;
    case 3: return isFile(record) ? FoundAction::Launch : FoundAction::Explorer;
    default: return FoundAction::None;
    }
}

FoundAction CtrlLetterAction(char letter, bool withAddList) {
    switch (letter) {
    case 'T': return FoundAction::Locate;
    case 'P': return FoundAction::Properties;
    case 'E': return FoundAction::EditDesc;
    case 'I': return FoundAction::View;
    case 'R': return FoundAction::Report;
    case 'L': return withAddList ? FoundAction::AddList : FoundAction::None;
    default: return FoundAction::None;
    }
}

}  // namespace kv
