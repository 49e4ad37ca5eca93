// The zelDemo program's entry: prints the help text and opens the shape examiner; the command
// line is not read.
#include "app/ApplicationMain.h"
#include "demos/zelDemo/ExaminerDemoWindow.h"

#include <iostream>

bool applicationMain(const std::vector<std::string>&) {
    std::cout << helpText << std::endl;
    ExaminerDemoWindow* window = new ExaminerDemoWindow(400, 400, 20, 20);
    window->open();
    return true;
}
