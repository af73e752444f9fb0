/*
 * Builds and fills the "Advanced Disk Info" dialog. The constructor places the icon, the name,
 * eight caption and value rows, the pie chart and a single OK button. OK is both the default and
 * the cancel control. Fill writes the volume figures into the rows in caption order, then builds
 * the free and used pie slices from the disk's space figures through SplitPie.
 */
#include "scan/properties/AdvDiskFormWin32.h"

#include "base/text/SizeFormat.h"
#include "catalog/model/DiskSpace.h"
#include "scan/DialogButtonsWin32.h"
#include "scan/properties/PropertiesFacts.h"
#include "ui/PlaceControl.h"

namespace kv {

TAdvDiskForm::TAdvDiskForm() {
    SetUpDialogForm(*this, "Advanced Disk Info", "KvAdvDiskForm", 460, 300);
    ui::Put(DiskIcon, *this, 10, 8, 36, 36);
    ui::Put(DiskName, *this, 54, 18, 390, 18);
    static constexpr std::array<const char*, kRows> kCaptions = {
        "File System:",      "Max. Filename Length:", "Total Files:",  "Total Folders:",
        "Bytes per Sector:", "Sectors per Cluster:",  "Cluster Size:", "Lost in File System:"};
    for (std::size_t i = 0; i < kRows; ++i) {
        // Rows are 20 pixels apart from y 54, so the last row (i 7) sits at y 194.
        const int y = 54 + static_cast<int>(i) * 20;
        ui::Put(captions[i], *this, 10, y, 130, 16, kCaptions[i]);
        ui::Put(values[i], *this, 142, y, 100, 16);
    }
    ui::Put(PieChart, *this, 236, 50, 216, 170);
    OKBtn.modalResult = ui::mrOk;
    ui::Put(OKBtn, *this, 190, 262, 80, 26, "OK");
    OKBtn.setDefault(true);
    setDefaultControl(&OKBtn);
    // The one button also serves as the cancel control, so it closes the dialog either way.
    setCancelControl(&OKBtn);
}

TAdvDiskForm::~TAdvDiskForm() { destroyWindow(); }

void TAdvDiskForm::Fill(const TDiskRec& disk, Node* diskNode, const std::string& name, HIMAGELIST images,
                        int icon, const std::string& decimalSeparator) {
    DiskIcon.setIcon(images, icon);
    DiskName.setText(name);
    const VolumeData& v = disk.volume;
    // A null node gives zero lost. A failed load gives nothing, which is shown as "(unknown)".
    const std::optional<FixedSize> lost = diskNode ? LostInFileSystem(*diskNode) : FixedSize{};
    // The values are widened to 64 bits before multiplying, so 512 bytes times 64 sectors gives
    // 32768.
    const std::uint64_t cluster = std::uint64_t{v.bytesPerSector} * v.sectorsPerCluster;
    const std::array<std::string, kRows> texts = {
        disk.fileSystem,
        std::to_string(v.maxNameLength),
        std::to_string(v.fileCount),
        std::to_string(v.folderCount),
        std::to_string(v.bytesPerSector),
        std::to_string(v.sectorsPerCluster),
        std::to_string(cluster),
        lost ? FormatSize(*lost, decimalSeparator) : std::string("(unknown)")};
    for (std::size_t i = 0; i < kRows; ++i) values[i].setText(texts[i]);
    const FixedSize total = GetDiskSpace(disk, DiskSpaceKind::Total);
    const FixedSize used = GetDiskSpace(disk, DiskSpaceKind::Used);
    const FixedSize free = GetDiskSpace(disk, DiskSpaceKind::Free);
    const PieSplit split = SplitPie(total, used);
    std::vector<ui::PieSlice> slices;
    // A free slice is added only below 100 % used, and gets the rest: 73 % used leaves 27 %.
    if (split.showFree)
        slices.push_back({"Free: " + FormatSize(free, decimalSeparator), double(100 - split.usedPercent), RGB(0, 200, 0)});
    slices.push_back({"Used: " + FormatSize(used, decimalSeparator), double(split.usedPercent), RGB(220, 0, 0)});
    PieChart.setSlices(std::move(slices));
    PieChart.setTitle("Total capacity: " + FormatSize(total, decimalSeparator));
}

}  // namespace kv
