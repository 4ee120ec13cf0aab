#pragma once

#include <QMainWindow>
#include <memory>

class QCloseEvent;

namespace Ui {
class TForm1;
}

namespace gridora::ui {
class EventDelivery;
}

class TForm1;

// The program's one window, while it exists.
extern TForm1* Form1;

// Sets a form's global reference as the first thing the form's own
// construction does, so that everything after it may use the reference.
template <typename Form> class FormReference {
public:
    FormReference(Form*& reference, Form* self) noexcept { reference = self; }
};

// The main window: the page with the three fields and the button, the about
// page and the File menu, all declared in form1.ui; this class adds the two
// handlers and the keys a form file cannot state.
class TForm1 final : public QMainWindow {
    Q_OBJECT

public:
    TForm1(TForm1*& reference, gridora::ui::EventDelivery& delivery);
    ~TForm1() override;

signals:
    // The window agreed to close: the program ends.
    void closeAccepted();

public slots:
    void Button1Click();
    void MenuItem2Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[no_unique_address]] FormReference<TForm1> m_reference;
    std::unique_ptr<Ui::TForm1> m_ui;
    gridora::ui::EventDelivery& m_delivery;
    bool m_enterPressedOnButton = false;
};
