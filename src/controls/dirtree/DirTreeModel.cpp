/*
 * Keeps a tree of folder nodes with one root per logical drive, reading subfolders lazily from an
 * IFolderSource and reporting each change to a DirTreeView. BuildDrives makes the roots,
 * readChildren lists a node's children once (guarded by its read flag), and dropChildren discards
 * them so they are listed again. probe only asks whether an accepted subfolder exists, to set the
 * expand marker. The selection lives in selected_, and lastFolder_ keeps the last selected path
 * per drive letter for ChangeDrive and RefreshTree. SetDirectory reaches a path by reading and
 * searching one level at a time from its drive root.
 */
#include "controls/dirtree/DirTreeModel.h"

#include <algorithm>

namespace kv {

namespace {

// ASCII only: bytes outside A..Z, non-ASCII ones included, pass unchanged, so the comparisons
// below ignore case only for plain Latin letters.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Case-insensitive path equality, e.g. "c:\Temp\" equals "C:\TEMP\".
bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// Case-insensitive ordering; it sorts children in readChildren and finds the insert position in
// AddFolderNode.
bool LessText(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return AsciiLower(x) < AsciiLower(y); });
}

// True when any lowercase letter is present; a name without one is treated as all-uppercase and
// lowered.
bool HasLower(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The drive letter's slot, or -1 for anything but A..Z.
int DriveSlot(const std::string& path) {
    if (path.empty())
        return -1;
    // A lowercase letter counts too: "c:\x" gives slot 2.
    const char c = AsciiUpper(path[0]);
    return c >= 'A' && c <= 'Z' ? c - 'A' : -1;
}

// Checks only the "X:\" shape, not whether X is a letter.
bool IsDriveRoot(const std::string& path) { return path.size() == 3 && path[1] == ':' && path[2] == '\\'; }

// Attribute bits tested by DirTypeAccepts.
constexpr std::uint32_t kHidden = 0x02;
constexpr std::uint32_t kSystem = 0x04;
constexpr std::uint32_t kArchive = 0x20;

}  // namespace

// dtAll accepts anything. Otherwise each of hidden, system and archive that is set must be allowed
// by its own flag, and a folder with none of them needs dtNormal. With dtHidden alone: hidden is
// accepted, hidden|archive is rejected, and no attributes is rejected.
bool DirTypeAccepts(tDirType dirType, std::uint32_t attributes) {
    if (dirType & dtAll)
        return true;
    if ((attributes & kHidden) && !(dirType & dtHidden))
        return false;
    if ((attributes & kSystem) && !(dirType & dtSystem))
        return false;
    if ((attributes & kArchive) && !(dirType & dtArchive))
        return false;
    return (dirType & dtNormal) || (attributes & (kHidden | kSystem | kArchive));
}

// "LOCAL DISK" becomes "Local disk". "My Disk" keeps its case, because it already holds lowercase
// letters; only its first character is raised.
std::string NormalizeDriveName(std::string name) {
    if (!HasLower(name))
        for (char& c : name)
            c = AsciiLower(c);
    if (!name.empty())
        name[0] = AsciiUpper(name[0]);
    return name;
}

DirTreeModel::DirTreeModel(IFolderSource& source, DirTreeView& view) : source_(source), view_(view) {
    // Each drive starts with its root as its last folder, so lastFolder always has a path to
    // return.
    for (int i = 0; i < 26; ++i)
        lastFolder_[static_cast<std::size_t>(i)] = std::string(1, static_cast<char>('A' + i)) + ":\\";
}

const std::string& DirTreeModel::lastFolder(char drive) const {
    const int slot = DriveSlot(std::string(1, drive));
    return lastFolder_[static_cast<std::size_t>(slot < 0 ? 0 : slot)];
}

bool DirTreeModel::accepted(const std::string& path) {
    // OnAddDir can veto a folder by clearing doAdd; without a handler every folder is accepted.
    bool doAdd = true;
    if (OnAddDir)
        OnAddDir(path, doAdd);
    return doAdd;
}

std::unique_ptr<DirNode> DirTreeModel::makeNode(DirNode* parent, const std::string& path, std::string text) {
    auto node = std::make_unique<DirNode>();
    node->parent = parent;
    node->path = path;
    node->text = text.empty() ? path : std::move(text);
    node->image = source_.icon(path, false);
    // Folders mostly share one icon: its open form is looked up once.
    if (node->image == iconCache_.closed && iconCache_.closed >= 0) {
        node->selectedImage = iconCache_.open;
    } else {
        node->selectedImage = source_.icon(path, true);
        // Drive roots ("X:\", length 3) are kept out of the cache so their icons never stand in
        // for folder icons.
        if (path.size() > 3)
            iconCache_ = {node->image, node->selectedImage};
    }
    return node;
}

void DirTreeModel::BuildDrives() {
    // While built_ is false, SelectionChanged ignores the view's notifications raised during the
    // rebuild.
    built_ = false;
    view_.cleared();
    roots_.clear();
    selected_ = nullptr;
    const std::uint32_t mask = source_.logicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(mask & (1u << i)))
            continue;
        const char letter = static_cast<char>('A' + i);
        // When SelectDrive is set, only that drive letter (in either case) gets a root.
        if (SelectDrive && AsciiUpper(SelectDrive) != letter)
            continue;
        const std::string root = std::string(1, letter) + ":\\";
        if (!accepted(root))
            continue;
        std::unique_ptr<DirNode> node = makeNode(nullptr, root, NormalizeDriveName(source_.displayName(root)));
        const unsigned type = source_.driveType(letter);
        // Only drives of these types are probed for subfolders now; the rest get an expand marker
        // without being read.
        if (type == 3 || type == 4 || type == 6) {
            probe(*node);
        } else {
            // A drive that may have no medium is never touched here.
            node->hasChildren = true;
            node->untouched = true;
        }
        roots_.push_back(std::move(node));
        view_.added(*roots_.back());
    }
    built_ = true;
}

bool DirTreeModel::probe(DirNode& node) {
    if (node.read)
        return true;
    bool found = false;
    source_.listSubFolders(node.path, [&](const SubFolderEntry& e) {
        if (accepted(node.path + e.name + "\\") && DirTypeAccepts(DirType, e.attributes))
            found = true;
        // Returning false ends the listing at the first accepted subfolder.
        return !found;
    });
    // probe only turns the marker on; it never clears it.
    if (found && !node.hasChildren) {
        node.hasChildren = true;
        view_.changed(node);
    }
    return found;
}

void DirTreeModel::readChildren(DirNode& node) {
    if (node.read)
        return;
    // The view is told before the nodes are destroyed, so it can drop what refers to them.
    view_.removingChildren(node);
    node.children.clear();
    node.read = true;
    node.untouched = false;
    std::vector<std::string> names;
    source_.listSubFolders(node.path, [&](const SubFolderEntry& e) {
        if (accepted(node.path + e.name + "\\") && DirTypeAccepts(DirType, e.attributes)) {
            std::string name = e.name;
            if (!HasLower(name))
                for (char& c : name)
                    c = AsciiLower(c);
            names.push_back(std::move(name));
        }
        return true;
    });
    // Sorted by folder name, but the text shown comes from displayName and may differ from it.
    std::sort(names.begin(), names.end(), LessText);
    for (const std::string& name : names) {
        const std::string path = node.path + name + "\\";
        node.children.push_back(makeNode(&node, path, source_.displayName(path)));
    }
    // A node read with no accepted subfolder loses its expand marker.
    node.hasChildren = !node.children.empty();
    for (auto& child : node.children)
        view_.added(*child);
    view_.changed(node);
}

void DirTreeModel::Expanding(DirNode& node) {
    readChildren(node);
    for (auto& child : node.children) {
        bool any = false;
        // Here any subfolder counts, unfiltered by OnAddDir or DirType, and the listing stops at
        // the first one.
        source_.listSubFolders(child->path, [&](const SubFolderEntry&) {
            any = true;
            return false;
        });
        if (child->hasChildren != any) {
            child->hasChildren = any;
            view_.changed(*child);
        }
    }
}

void DirTreeModel::SelectionChanged(DirNode* node) {
    // Ignored while BuildDrives is running.
    if (!built_)
        return;
    selected_ = node;
    if (!node)
        return;
    if (const int slot = DriveSlot(node->path); slot >= 0)
        lastFolder_[static_cast<std::size_t>(slot)] = node->path;
    // probe may turn on the node's marker; its result is kept in probed_.
    probed_ = probe(*node);
}

void DirTreeModel::choose(DirNode* node) {
    SelectionChanged(node);
    view_.select(node);
}

DirNode* DirTreeModel::findChild(DirNode* parent, const std::string& path) const {
    // A null parent searches the drive roots.
    const auto& list = parent ? parent->children : roots_;
    for (const auto& n : list)
        if (SameText(n->path, path))
            return n.get();
    return nullptr;
}

// "?" when nothing is selected.
std::string DirTreeModel::GetDirectory() const { return selected_ ? selected_->path : "?"; }

void DirTreeModel::SetDirectory(std::string path) {
    if (path.empty())
        return;
    if (path.back() != '\\')
        path += '\\';
    // Already selected: nothing is read or re-selected.
    if (selected_ && SameText(selected_->path, path))
        return;
    // Only absolute "X:\..." paths go on; anything else is ignored.
    if (DriveSlot(path) < 0 || path.size() < 3 || path[1] != ':' || path[2] != '\\')
        return;
    if (!IsDriveRoot(path) && !source_.folderExists(path))
        return;
    if (roots_.empty())
        BuildDrives();
    DirNode* node = nullptr;
    // For "C:\A\B\" the prefixes are "C:\", "C:\A\" and "C:\A\B\". Each level's children are read
    // before the search, and a missing level ends the walk with the selection unchanged.
    for (std::size_t pos = path.find('\\'); pos != std::string::npos; pos = path.find('\\', pos + 1)) {
        if (node)
            readChildren(*node);
        node = findChild(node, path.substr(0, pos + 1));
        if (!node)
            return;
    }
    if (node)
        choose(node);
}

void DirTreeModel::RefreshTree() {
    // The path is copied because BuildDrives destroys the nodes and clears selected_.
    const std::string current = selected_ ? selected_->path : std::string();
    BuildDrives();
    if (!current.empty())
        SetDirectory(current);
    // If the old folder can no longer be reached, its drive root is tried.
    if (!selected_ && current.size() >= 3)
        SetDirectory(current.substr(0, 3));
    if (selected_ || roots_.empty())
        return;
    // Otherwise the first root that was probed is used, or the last root when every root is
    // untouched.
    DirNode* root = roots_.back().get();
    for (auto& r : roots_)
        if (!r->untouched) {
            root = r.get();
            break;
        }
    const std::string last = lastFolder(root->path[0]);
    SetDirectory(last);
    // The drive's last folder could not be reached, so the root itself is selected.
    if (GetDirectory() != last)
        choose(root);
}

void DirTreeModel::ChangeDrive(char drive) {
    const char up = AsciiUpper(drive);
    if (up < 'A' || up > 'Z')
        return;
    // A drive that is already selected keeps its current folder.
    if (selected_ && AsciiUpper(selected_->path[0]) == up)
        return;
    std::string last = lastFolder(up);
    // A last folder that no longer exists falls back to its drive root "X:\".
    if (!source_.folderExists(last))
        last = last.substr(0, 3);
    SetDirectory(last);
}

DirNode* DirTreeModel::AddFolderNode(DirNode& parent, const std::string& name) {
    // Reading first means a folder that the listing already holds is found, not added twice.
    readChildren(parent);
    const std::string path = parent.path + name + "\\";
    DirNode* node = findChild(&parent, path);
    if (!node) {
        auto made = makeNode(&parent, path, source_.displayName(path));
        node = made.get();
        // The new node is inserted before the first child whose shown text sorts after the name.
        auto at = std::find_if(parent.children.begin(), parent.children.end(),
                               [&](const auto& c) { return LessText(name, c->text); });
        parent.children.insert(at, std::move(made));
        view_.added(*node);
    }
    if (!parent.hasChildren) {
        parent.hasChildren = true;
        view_.changed(parent);
    }
    choose(node);
    return node;
}

void DirTreeModel::RenameFolderNode(DirNode& node, const std::string& newName) {
    // A root has no parent, so its path becomes just newName plus "\".
    const std::string parentPath = node.parent ? node.parent->path : std::string();
    node.path = parentPath + newName + "\\";
    node.text = newName;
    if (const int slot = DriveSlot(node.path); slot >= 0)
        lastFolder_[static_cast<std::size_t>(slot)] = node.path;
    // The paths below changed too: they are read again when next shown.
    dropChildren(node);
    bool any = false;
    source_.listSubFolders(node.path, [&](const SubFolderEntry&) {
        any = true;
        return false;
    });
    node.hasChildren = any;
    view_.changed(node);
}

void DirTreeModel::dropChildren(DirNode& node) {
    view_.removingChildren(node);
    node.children.clear();
    // Clearing read makes the next readChildren list the folder again.
    node.read = false;
}

void DirTreeModel::RemoveFolderNode(DirNode& node) {
    DirNode* parent = node.parent;
    // Drive roots cannot be removed this way.
    if (!parent)
        return;
    auto& list = parent->children;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &node; });
    if (it == list.end())
        return;
    // The selection moves to the next sibling, or to the parent when this node is the last child;
    // this also happens when nothing was selected.
    DirNode* next = (it + 1) != list.end() ? (it + 1)->get() : parent;
    if (selected_ == &node || !selected_)
        choose(next);
    // The view is told before erase destroys the node.
    view_.removing(node);
    list.erase(it);
    if (list.empty()) {
        parent->hasChildren = false;
        view_.changed(*parent);
    }
}

}  // namespace kv
