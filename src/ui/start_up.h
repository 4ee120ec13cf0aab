#pragma once

#include <functional>

class QApplication;

namespace gridora::ui {

class TApplication;

// Makes the program's forms; the default makes Form1.
using CreateForms = std::function<void(TApplication&)>;

void createProgramForms(TApplication& application);

// The program's life: the application object, the forms, the event loop.
// A failure before the loop shows the error dialog and decides the exit status.
[[nodiscard]] int startUp(QApplication& qt, const CreateForms& createForms = createProgramForms);

} // namespace gridora::ui
