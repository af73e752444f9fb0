#pragma once
// Descriptions, categories and flags of a replaced disk, found again for the
// files and folders of the new scan by name (exact case), size and date.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "catalog/model/ItemRecords.h"
#include "catalog/model/Node.h"
#include "scan/ScanTypes.h"

namespace kv {

class CategoryCarry;

// Runs a load of the old catalog's data: false when that data is damaged.
// A cancel still ends the scan.
bool LoadOldData(const std::function<void()>& load);

class CarryOver {
public:
    // Called for each folder walked while collecting, with the count so far;
    // it may throw to cancel.
    using Step = std::function<void(std::size_t found)>;

    void clear() {
        entries_.clear();
        carried_.clear();
        unreadable_.clear();
    }
    bool empty() const { return entries_.empty(); }
    // Categories and flags of items of another catalog go over by name through
    // this; without it they are taken as they are.
    void setCategories(CategoryCarry* categories) { categories_ = categories; }
    std::size_t size() const { return entries_.size(); }

    // Collects the folders and files below a disk node that have something to
    // carry. Loads folders and file lists as needed: with onlyFlaggedFolders
    // only lists of folders flagged as having file descriptions.
    void collect(Node& disk, bool onlyFlaggedFolders, IScanProgress& progress, const Step& step = {});
    // Sorts what was collected; call once before the lookups.
    void build();

    // Fills an undescribed record from its old counterpart; true when one was taken.
    bool apply(TFileRec& file);
    bool apply(TFolderRec& folder, std::string_view name);
    // Fills an undescribed folder from a known old one of the source catalog;
    // true when it had something to carry.
    bool applyFrom(TFolderRec& folder, const TFolderRec& old, const TCatalogRec* source);
    // The record's description came from the replaced disk: the new scan's
    // description files and comments leave it alone.
    bool carried(const ItemHead& rec) const { return carried_.count(&rec) != 0; }
    // A record about to be freed (a failed archive listing's folder and its files).
    void forget(const FileOwnerRecord& owner);
    // Folders of old disks whose data could not be read: nothing was carried from
    // them. Their disk's name and path, each once, in the order met.
    void noteUnreadable(const Node& folder);
    const std::vector<std::string>& unreadable() const { return unreadable_; }

private:
    struct Entry {
        std::string_view name;
        ItemHead* rec;
        const TCatalogRec* source;
    };
    void collectNode(Node& node, bool onlyFlaggedFolders, const Step& step, const TCatalogRec* source);
    void take(TFolderRec& folder, const ItemHead& old, const TCatalogRec* source);
    std::uint8_t categoryFrom(const TCatalogRec* source, std::uint8_t byte) const;
    const Entry* find(std::string_view name, const ItemHead& rec) const;

    std::vector<Entry> entries_;
    std::unordered_set<const ItemHead*> carried_;
    std::vector<std::string> unreadable_;
    CategoryCarry* categories_ = nullptr;
};

// A file's description also flags its folder or disk as having file descriptions.
void FlagOwnerHasDescriptions(const TFileRec& file);

}  // namespace kv
