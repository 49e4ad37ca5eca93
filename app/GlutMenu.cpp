/*
 * Builds a GLUT popup menu on demand: the first entry or attached sub-menu creates it, and later
 * operations select it by id, because GLUT's menu calls act on the current menu.
 */
#include "app/GlutMenu.h"

#include "app/GlutMaster.h"

#include <GL/freeglut.h>

GlutMenu::GlutMenu(int button) : button_(button) {}

GlutMenu::~GlutMenu() {
    clear();
}

void GlutMenu::create() {
    if (id_ == -1)
        id_ = glutCreateMenu(GlutMaster::menuCallback);
}

void GlutMenu::addEntry(const std::string& label, int value) {
    create();
    glutSetMenu(id_);
    glutAddMenuEntry(label.c_str(), value);
}

GlutMenu* GlutMenu::newSubMenu() {
    GlutMenu* subMenu = new GlutMenu(button_);
    subMenus_.push_back(subMenu);
    return subMenu;
}

void GlutMenu::addSubMenu(const std::string& label, GlutMenu& subMenu) {
    create();
    glutSetMenu(id_);
    glutAddSubMenu(label.c_str(), subMenu.id_);
}

void GlutMenu::attach() {
    if (id_ == -1)
        return;
    glutSetMenu(id_);
    glutAttachMenu(button_);
}

int GlutMenu::itemCount() const {
    if (id_ == -1)
        return 0;
    glutSetMenu(id_);
    return glutGet(GLUT_MENU_NUM_ITEMS);
}

void GlutMenu::clear() {
    if (id_ != -1) {
        glutSetMenu(id_);
        const int items = glutGet(GLUT_MENU_NUM_ITEMS);
        // GLUT numbers items from 1 and closes the gap after each removal, so taking item 1 away
        // three times empties a menu of three.
        for (int i = 0; i < items; ++i)
            glutRemoveMenuItem(1);
    }
    deleteSubMenus();
}

void GlutMenu::deleteSubMenus() {
    for (GlutMenu* subMenu : subMenus_)
        delete subMenu;
    subMenus_.clear();
}
