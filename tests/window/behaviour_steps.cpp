#include "behaviour_steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QTest>

#include "framework/qt/qt_backend.h"
#include "ui/resource.h"

namespace fokuro::testing {

std::vector<QMessageBox*> VisibleMessageBoxes() {
  std::vector<QMessageBox*> boxes;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
      boxes.push_back(box);
    }
  }
  return boxes;
}

void ClickOk(QMessageBox& box) {
  QAbstractButton* ok = box.button(QMessageBox::Ok);
  EXPECT_NE(ok, nullptr) << "the box has no OK button";
  if (ok != nullptr) {
    QTest::mouseClick(ok, Qt::LeftButton);
  } else {
    box.done(QMessageBox::Ok);
  }
}

OpenedAddresses::OpenedAddresses() {
  for (const char* scheme : {"https", "http"}) {
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
  }
}

OpenedAddresses::~OpenedAddresses() {
  for (const char* scheme : {"https", "http"}) {
    QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }
}

void OpenedAddresses::Open(const QUrl& url) {
  addresses.push_back(url.toString().toStdString());
}

void AppWindowTest::SetUp() {
  app.SetProgramNames(Backend().ModuleNames());
  Backend().SetHelpEngine(
      [this](framework::HWND, std::string_view file, unsigned command, std::uintptr_t data) {
        helpCalls.push_back({std::string(file), command, data});
        return helpStarts;
      });
}

void AppWindowTest::TearDown() {
  Backend().SetHelpEngine(&framework::qt::OpenHelpFileWithDesktopOpener);
  WindowTest::TearDown();
}

}  // namespace fokuro::testing
