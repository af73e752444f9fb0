/*
 * Mirrors a forest of catalogs as a report tree whose nodes are made lazily: each CustomTreeNode
 * points at its source Node and its parent, and MakeChildren builds a node's children only when
 * they are first needed. StateIndex on each node says whether that node's files go into the
 * report, and AddReportTreeNode presets it from the records. The loaders given at construction
 * read subfolders and file lists on demand, so catalogs are read only as far as the tree is opened
 * or collected.
 */
#include "search/reports/CustomTree.h"

#include <functional>

#include "catalog/file/CatalogLoad.h"
#include "catalog/model/Forest.h"
#include "catalog/model/Node.h"

namespace kv {

namespace {

// A node with no record never counts as an archive.
bool IsArchive(const Node& node) {
    return node.record() && HasFlag(node.record()->flags, ItemFlags::Archive);
}

// The stored count or the loaded list is enough, so a folder whose file list has not been read yet
// still counts; records that are neither folder nor disk give false.
bool HasFiles(const ItemHead* rec) {
    if (const auto* folder = RecordAs<TFolderRec>(rec))
        return folder->stored.fileCount > 0 || !folder->files.empty();
    if (const auto* disk = RecordAs<TDiskRec>(rec))
        return disk->header.rootFileCount >= 1 || !disk->files.empty();
    return false;
}


}  // namespace

int CustomTreeNode::level() const {
    int n = 0;
    for (const CustomTreeNode* p = parent; p; p = p->parent)
        ++n;
    return n;
}

// Until the children are made, the source node answers, so a node not yet opened can still show
// that it has some.
bool CustomTreeNode::hasChildren() const { return childrenMade ? !children.empty() : source->hasChildren(); }

CatalogLoaders DefaultCatalogLoaders() {
    return {[](Node* n) { LoadSubfolders(n); }, [](Node* n) { LoadFileList(n); }};
}

CustomTree::CustomTree(CatalogLoaders loaders) : loaders_(std::move(loaders)) {}

// Below a root, a record with files is marked included without loading anything. Otherwise a file
// owner's subfolders are loaded so that an archive among them can mark it included. A root never
// takes the first branch, since its parent is null.
std::unique_ptr<CustomTreeNode> CustomTree::AddReportTreeNode(CustomTreeNode* parent, Node& source) {
    auto node = std::make_unique<CustomTreeNode>();
    node->source = &source;
    node->parent = parent;
    ItemRecord* rec = source.record();
    if (parent && HasFiles(rec)) {
        node->StateIndex = kFilesIncluded;
        return node;
    }
    if (RecordAs<FileOwnerRecord>(rec) && loaders_.loadSubfolders)
        loaders_.loadSubfolders(&source);
    for (const auto& child : source.children()) {
        if (IsArchive(*child)) {
            node->StateIndex = kFilesIncluded;
            break;
        }
    }
    return node;
}

CustomTreeNode& CustomTree::AddCatalog(Node& catalog) {
    roots_.push_back(AddReportTreeNode(nullptr, catalog));
    CustomTreeNode& root = *roots_.back();
    MakeChildren(root);
    root.expanded = true;
    return root;
}

void CustomTree::BuildReportTree(const Forest& forest) {
    for (const auto& catalog : forest.roots())
        AddCatalog(*catalog);
}

void CustomTree::MakeChildren(CustomTreeNode& node) {
    if (node.childrenMade)
        return;
    // Made only once every child is: a folder of a damaged catalog that could
    // not be read stays to be tried again.
    if (RecordAs<FileOwnerRecord>(node.source->record()) && loaders_.loadSubfolders)
        loaders_.loadSubfolders(node.source);
    std::vector<std::unique_ptr<CustomTreeNode>> children;
    for (const auto& child : node.source->children())
        children.push_back(AddReportTreeNode(&node, *child));
    node.children = std::move(children);
    node.childrenMade = true;
}

void CustomTree::Expand(CustomTreeNode& node) {
    MakeChildren(node);
    node.expanded = true;
}

void CustomTree::CollapseAll(CustomTreeNode& node) {
    node.expanded = false;
    for (auto& child : node.children)
        CollapseAll(*child);
}

// A negative StateIndex is left unchanged; any other value flips, and every value other than
// kFilesIncluded becomes kFilesIncluded.
void CustomTree::Toggle(CustomTreeNode& node) {
    if (node.StateIndex < 0)
        return;
    node.StateIndex = node.StateIndex == kFilesIncluded ? kFilesExcluded : kFilesIncluded;
}

// Expands depth levels and marks the level below them collapsed. With depth 2, node and its
// children are expanded, and its grandchildren are made but closed; depth 0 still expands node.
void CustomTree::ExpandLevels(CustomTreeNode& node, int depth) {
    std::function<void(CustomTreeNode&, int)> expand = [&](CustomTreeNode& n, int level) {
        Expand(n);
        for (auto& child : n.children) {
            if (level + 1 < depth)
                expand(*child, level + 1);
            else
                child->expanded = false;
        }
    };
    expand(node, 0);
}

// Levels down to depth get the state, with children made along the way: depth 0 sets only node,
// and depth 1 also sets its children, whose own children are not made.
void CustomTree::SetFilesState(CustomTreeNode& node, bool include, int depth) {
    const int state = include ? kFilesIncluded : kFilesExcluded;
    std::function<void(CustomTreeNode&, int)> visit = [&](CustomTreeNode& n, int level) {
        n.StateIndex = state;
        if (level >= depth)
            return;
        MakeChildren(n);
        for (auto& child : n.children)
            visit(*child, level + 1);
    };
    visit(node, 0);
}

std::vector<CustomTreeNode*> CustomTree::VisibleNodes(CustomTreeNode* under) const {
    std::vector<CustomTreeNode*> out;
    std::function<void(CustomTreeNode&)> add = [&](CustomTreeNode& n) {
        out.push_back(&n);
        if (n.expanded)
            for (auto& child : n.children)
                add(*child);
    };
    if (under) {
        add(*under);
        return out;
    }
    for (const auto& root : roots_)
        add(*root);
    return out;
}

// Each visible node below a root that has a record adds that record. An included file owner also
// adds its files, and if it is collapsed, its archive children too, since those are not visible
// nodes then. step runs once per visible node.
std::vector<const ItemHead*> CustomTree::CollectCustomReportItems(CustomTreeNode* under,
                                                              const std::function<void()>& step) {
    std::vector<const ItemHead*> items;
    std::vector<FileListPin> pins;
    for (CustomTreeNode* node : VisibleNodes(under)) {
        if (step)
            step();
        ItemRecord* rec = node->source->record();
        if (!node->parent || !rec)
            continue;
        items.push_back(rec);
        auto* owner = RecordAs<FileOwnerRecord>(rec);
        if (node->StateIndex != kFilesIncluded || !owner)
            continue;
        if (!node->expanded) {
            if (loaders_.loadSubfolders)
                loaders_.loadSubfolders(node->source);
            for (const auto& child : node->source->children())
                if (IsArchive(*child) && child->record())
                    items.push_back(child->record());
        }
        if (loaders_.loadFileList)
            loaders_.loadFileList(node->source);
        pins.emplace_back(owner->files);
        for (TFileRec& file : owner->files)
            items.push_back(&file);
    }
    // The previous pins are dropped only here, once the new set holds every list whose files were
    // returned.
    pins_ = std::move(pins);
    return items;
}

// Builds the root-first chain of target's ancestors and follows it from the matching root,
// expanding each node on the way; returns null when the root or any step is not in the tree.
CustomTreeNode* CustomTree::Find(const Node* target) {
    if (!target)
        return nullptr;
    std::vector<const Node*> chain;
    for (const Node* n = target; n; n = n->parent())
        chain.insert(chain.begin(), n);
    CustomTreeNode* at = nullptr;
    for (const auto& root : roots_)
        if (root->source == chain.front())
            at = root.get();
    for (std::size_t i = 1; at && i < chain.size(); ++i) {
        Expand(*at);
        CustomTreeNode* next = nullptr;
        for (auto& child : at->children)
            if (child->source == chain[i])
                next = child.get();
        at = next;
    }
    return at;
}

}  // namespace kv
