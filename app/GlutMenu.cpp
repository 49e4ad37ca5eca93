#include "app/GlutMenu.h"

#include "app/GlutMaster.h"

#include <GL/freeglut.h>

GlutMenu::GlutMenu(int button) : button(button) {}

GlutMenu::~GlutMenu() {
    clear();
}

void GlutMenu::create() {
    if (id == -1)
        id = glutCreateMenu(GlutMaster::menuCallback);
}

void GlutMenu::addEntry(const std::string& label, int value) {
    create();
    glutSetMenu(id);
    glutAddMenuEntry(label.c_str(), value);
}

GlutMenu* GlutMenu::newSubMenu() {
    GlutMenu* subMenu = new GlutMenu(button);
    subMenus.push_back(subMenu);
    return subMenu;
}

void GlutMenu::addSubMenu(const std::string& label, GlutMenu& subMenu) {
    create();
    glutSetMenu(id);
    glutAddSubMenu(label.c_str(), subMenu.id);
}

void GlutMenu::attach() {
    if (id == -1)
        return;
    glutSetMenu(id);
    glutAttachMenu(button);
}

int GlutMenu::itemCount() const {
    if (id == -1)
        return 0;
    glutSetMenu(id);
    return glutGet(GLUT_MENU_NUM_ITEMS);
}

void GlutMenu::clear() {
    if (id != -1) {
        glutSetMenu(id);
        const int items = glutGet(GLUT_MENU_NUM_ITEMS);
        for (int i = 0; i < items; ++i)
            glutRemoveMenuItem(1);
    }
    deleteSubMenus();
}

void GlutMenu::deleteSubMenus() {
    for (GlutMenu* subMenu : subMenus)
        delete subMenu;
    subMenus.clear();
}
