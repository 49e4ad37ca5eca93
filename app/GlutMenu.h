// Application layer: one GLUT popup menu bound to a mouse button, with the sub-menus it owns.
// Every menu reports its choices to the menu handler of the window it popped up in.
#pragma once

#include <list>
#include <string>

class GlutMenu {
public:
    explicit GlutMenu(int button);
    ~GlutMenu();
    GlutMenu(const GlutMenu&) = delete;
    GlutMenu& operator=(const GlutMenu&) = delete;

    void addEntry(const std::string& label, int value);
    // A new sub-menu with this menu's button, owned by this menu; it needs an entry of its own
    // before addSubMenu hands it to GLUT.
    GlutMenu* newSubMenu();
    void addSubMenu(const std::string& label, GlutMenu& subMenu);
    // Binds the menu to the current GLUT window; nothing while the menu has no entries.
    void attach();
    // Removes every item and deletes the owned sub-menus; the GLUT menu itself stays for reuse.
    void clear();
    void deleteSubMenus();

    int glutId() const { return id_; }
    int itemCount() const;

private:
    // The GLUT menu lives as long as the program once created.
    void create();

    int button_;
    int id_ = -1;
    std::list<GlutMenu*> subMenus_;
};
