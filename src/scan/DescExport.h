#pragma once
// Writing a folder's descriptions back to its medium as description files.
// Each file is written beside its target under a temporary name and then put
// in its place, so a failure never leaves a damaged or empty file behind.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/model/Node.h"
#include "scan/FilesBbsFile.h"
#include "system/files/FileSystem.h"

namespace kv {

enum class DescFileFormat { DescriptIon, FilesBbs, FileIdDiz };

struct ExportOptions {
    DescFileFormat format = DescFileFormat::DescriptIon;
    // The letter under which the medium is reachable now.
    char driveLetter = 'C';
    // Where the medium's root is reached instead of "letter:" (tests, mapped folders).
    std::string mediumRoot;
    bool subfolders = false;
    bool keepExisting = true;
    // Limits apply to FILES.BBS and FILE_ID.DIZ only.
    bool limitLineLength = false;
    int maxChars = 80;
    bool limitNumberLines = false;
    int maxLines = 10;
};

// What a target file already holds, each piece as its bytes were: the entries
// by name without regard to case (a repeated name keeps every entry, in file
// order), the lines that are no entries, and what follows an end-of-file mark.
class ExistingDescriptions {
public:
    void clear();
    // Splits the file's bytes in the way the format reads them.
    void parse(std::string_view bytes, DescFileFormat format);
    // Takes out the first entry of the name with its lines; false when there is none.
    bool take(std::string_view name, std::string& raw);
    bool empty() const { return entries_.empty() && others_.empty(); }
    const std::string& others() const { return others_; }
    const std::string& tail() const { return tail_; }
    // The entries left, in sorted order, as their lines were.
    template <class F>
    void forEach(F&& f) const {
        for (const auto& [key, raw] : entries_) f(raw);
    }

private:
    void addEntry(std::string_view name, std::string_view raw);
    void addOther(std::string_view raw);

    std::multimap<std::string, std::string> entries_;
    std::string others_;
    std::string tail_;
};

enum class FolderOutcome { Written, Erased, Left };

// What became of one folder's description file.
struct ExportedFolder {
    std::string path;  // the folder, from the medium's root ("\" for the root)
    FolderOutcome outcome = FolderOutcome::Written;
    std::string reason;  // why it was left
};

// The lines telling the user which folders were not exported, each path after
// the root given ("T:"); empty when none was left.
std::string LeftFoldersText(const std::vector<ExportedFolder>& folders, const std::string& root = {});

class DescriptionExporter {
public:
    DescriptionExporter(IFileSystem& files, const ExportOptions& options) : files_(files), options_(options) {}

    // Exports the folder or disk of the node (and with `subfolders` everything
    // below it). A folder whose file cannot be made or whose existing file
    // cannot be read whole is left as it was and listed in `folders`; an output
    // error ends the export with EIoError, the target left as it was.
    void exportNode(Node& node);
    // Every folder the export reached, in the order it did.
    const std::vector<ExportedFolder>& folders() const { return folders_; }

    // The folder on the medium: letter, ":", the item's path with the virtual root.
    std::string folderPath(const Node& node) const;

    void writeFolderDescFile(Node& node, const std::string& folder);
    void writeFileIdDiz(Node& node, const std::string& folder);

private:
    // False (with the reason) when the target exists but cannot be read to its end.
    bool readExisting(const std::string& target, std::string& reason);
    void writeEntry(std::string& out, std::string_view name, std::string_view description);
    void appendEntry(std::string& out, std::string_view name, std::string_view description) const;
    // Puts the text in place of the target; an empty text erases the target.
    FolderOutcome replaceFile(const std::string& folder, const std::string& target, const std::string& text,
                              bool hidden);
    void record(const Node& node, FolderOutcome outcome, std::string reason = {});
    LineLimits limits() const;

    IFileSystem& files_;
    ExportOptions options_;
    ExistingDescriptions existing_;
    std::vector<ExportedFolder> folders_;
};

}  // namespace kv
