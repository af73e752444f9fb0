/*
 * Shows the scope model's catalogs as tree roots and their disks as children, each node carrying a
 * check-mark state image drawn when the tree is created. The tree view pulls its structure through
 * callbacks that match node pointers against the model's catalog and disk entries. Create must run
 * first, because it makes the state images and hands them to the tree. Rebuilds go through
 * ShowTree, which sets the roots, expands each catalog and shows the states. A click on a state
 * icon or the Space key runs UpdateTreeCheckState, which asks mayToggle, changes the model, sets
 * every node's image again and then calls changed.
 */
#include "search/window/ScopeTreeWin32.h"

namespace kv {

namespace {

// Width and height of each check image in pixels; the check box itself is drawn one pixel in from
// each edge.
constexpr int kImageSize = 16;

}  // namespace

ScopeTreeWin32::ScopeTreeWin32() {
    view_.textOf = [](ui::TreeView::Node n) { return static_cast<Node*>(n)->text(); };
    // Only catalog nodes have children, so disks are leaves; the answer comes from a linear scan
    // of the catalogs on every query.
    view_.hasChildren = [this](ui::TreeView::Node n) {
        for (const auto& c : model_.Catalogs()) {
            if (c.node == n)
                return true;
        }
        return false;
    };
    // Collects the disk nodes of the catalog whose node matches; for a disk node, or any unknown
    // node, the result is empty.
    view_.childrenOf = [this](ui::TreeView::Node n) {
        std::vector<ui::TreeView::Node> disks;
        for (const auto& c : model_.Catalogs()) {
            if (c.node == n) {
                for (const auto& d : c.disks)
                    disks.push_back(d.node);
            }
        }
        return disks;
    };
    view_.onMouseDown = [this](ui::Control&, ui::MouseButton button, UINT, int x, int y) {
        if (button != ui::MouseButton::Left)
            return;
        // stateIconAt yields a node only when the point lies on its check image, so a click on a
        // node's text selects it without toggling.
        if (ui::TreeView::Node node = view_.stateIconAt({x, y}))
            UpdateTreeCheckState(static_cast<const Node*>(node));
    };
    view_.onKeyDown = [this](ui::Control&, WORD& key, UINT) {
        if (key == VK_SPACE && view_.selected()) {
            UpdateTreeCheckState(static_cast<const Node*>(view_.selected()));
            // The key is cleared so the Space press counts as handled here.
            key = 0;
        }
    };
}

ScopeTreeWin32::~ScopeTreeWin32() {
    // The image list exists only after Create, so a tree that was never created has nothing to
    // destroy.
    if (checkImages_)
        ImageList_Destroy(checkImages_);
}

void ScopeTreeWin32::Create(ui::Control& parent) {
    view_.create(&parent);
    MakeCheckImages();
    // As the state image list, each node's state index picks its check image from this list.
    SendMessageA(view_.hwnd(), TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(checkImages_));
}

void ScopeTreeWin32::SetPictures(HIMAGELIST images, std::function<int(const Node*, bool)> imageOf) {
    // A missing picture callback yields -1 for every node, which means no picture.
    view_.imageOf = [imageOf = std::move(imageOf)](ui::TreeView::Node n, bool selected) {
        return imageOf ? imageOf(static_cast<const Node*>(n), selected) : -1;
    };
    // Before Create there is no window, so only the callback is kept; the images list is not
    // stored for later.
    if (view_.hwnd())
        SendMessageA(view_.hwnd(), TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    // Nodes made before take their pictures when the tree is built again.
    ShowTree();
}

// Image 0 is never shown; 1 unchecked, 2 checked, 3 partly checked.
void ScopeTreeWin32::MakeCheckImages() {
    // Room for the four images with no growth; no mask is made, which is why each bitmap is added
    // with a null mask.
    checkImages_ = ImageList_Create(kImageSize, kImageSize, ILC_COLOR24, 4, 0);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Two entries are the same plain box because index 0 is only a filler; the partly checked look
    // is a checked box drawn inactive, so it appears grayed.
    const UINT kinds[] = {DFCS_BUTTONCHECK, DFCS_BUTTONCHECK, DFCS_BUTTONCHECK | DFCS_CHECKED,
                          DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE};
    for (UINT kind : kinds) {
        HBITMAP bmp = CreateCompatibleBitmap(screen, kImageSize, kImageSize);
        HGDIOBJ old = SelectObject(dc, bmp);
        RECT r{0, 0, kImageSize, kImageSize};
        FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
        RECT box{1, 1, kImageSize - 1, kImageSize - 1};
        DrawFrameControl(dc, &box, DFC_BUTTON, kind);
        // The bitmap is taken out of the DC before it is added and deleted; ImageList_Add keeps
        // its own copy, so deleting it afterwards leaves the list intact.
        SelectObject(dc, old);
        ImageList_Add(checkImages_, bmp, nullptr);
        DeleteObject(bmp);
    }
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

void ScopeTreeWin32::CreateCatalogTree(const Forest& forest) {
    model_.Build(forest);
    ShowTree();
}

void ScopeTreeWin32::CreateOwnCatalogTree(const Forest& forest, const Node* chosen) {
    model_.BuildOwn(forest, chosen);
    ShowTree();
}

void ScopeTreeWin32::ShowTree() {
    std::vector<ui::TreeView::Node> roots;
    for (const auto& c : model_.Catalogs())
        roots.push_back(c.node);
    view_.setRoots(roots);
    // Disks get their items, and so their check marks, when the catalog expands.
    for (const auto& c : model_.Catalogs())
        view_.expand(c.node);
    ShowStates();
}

void ScopeTreeWin32::ShowStates() {
    for (const auto& c : model_.Catalogs()) {
        // The model's state value is used directly as the image index, so the states follow the
        // image order made in MakeCheckImages: 1 unchecked, 2 checked, 3 partly checked.
        view_.setStateImage(c.node, static_cast<int>(c.state));
        for (const auto& d : c.disks)
            view_.setStateImage(d.node, static_cast<int>(d.state));
    }
}

void ScopeTreeWin32::UpdateTreeCheckState(const Node* node) {
    if (mayToggle && !mayToggle())
        return;
    const auto& catalogs = model_.Catalogs();
    for (std::size_t i = 0; i < catalogs.size(); ++i) {
        // A catalog match toggles the whole catalog and ends the search; otherwise that catalog's
        // disks are checked for the node.
        if (catalogs[i].node == node) {
            model_.ToggleCatalog(i);
            break;
        }
        for (std::size_t j = 0; j < catalogs[i].disks.size(); ++j) {
            if (catalogs[i].disks[j].node == node)
                model_.ToggleDisk(i, j);
        }
    }
    // Every node's image is set again, not only the one clicked.
    ShowStates();
    if (changed)
        changed();
}

void ScopeTreeWin32::SetAll(bool in) {
    model_.SetAll(in);
    ShowStates();
    if (changed)
        changed();
}

// Unlike a toggle or SetAll, this does not call changed.
void ScopeTreeWin32::EnableEntireCatalogTree() {
    model_.EnableEntireCatalogTree();
    ShowStates();
}

}  // namespace kv
