#include "start_up.h"

#include "application.h"
#include "form1.h"

namespace gridora::ui {

void createProgramForms(TApplication& application)
{
    application.createForm(Form1);
}

int startUp(QApplication& qt, const CreateForms& createForms)
{
    TApplication application(qt);
    try {
        createForms(application);
    } catch (...) {
        return application.handleStartUpException(std::current_exception());
    }
    return application.run();
}

} // namespace gridora::ui
