#pragma once
// TFrmSet: the settings window "软件设置". Edits the four settings of set.ini:
// the day page's start date, the method of the day's nine stars, and the
// interface font step with its switch for menus (these two count from the
// next start). Made for each use, shown modally; "保存" writes and closes,
// "返回" closes without writing. Not scaled by MUiFont.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/inifile.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace kesu::ui {

class TFrmSet : public QDialog {
  Q_OBJECT

 public:
  // Proposes the font step that suits the primary screen.
  explicit TFrmSet(QWidget* parent = nullptr);
  // Proposes the given step instead, as on a screen of another width.
  explicit TFrmSet(int recommendedStep, QWidget* parent = nullptr);
  ~TFrmSet() override;

  // The items of CboUiSize, "+10" .. "+1", "0(默认)", "-1" .. "-10", with
  // "(推荐)" after the recommended step, or a further item for it when it is
  // not in the list.
  static QStringList UiSizeItems(int recommended);
  // The step a CboUiSize text stands for: the text before its first "(" (when
  // that is not its first character), trimmed, as a whole number with an
  // optional sign; 0 when it is not one.
  static int UiSizeValue(const QString& text);

  // The controls, named as the window's objects are.
  QGroupBox* GroupBox3 = nullptr;
  QCheckBox* ChkMenuSize = nullptr;
  QComboBox* CboUiSize = nullptr;
  QGroupBox* RdoStart = nullptr;
  QButtonGroup* RdoStartItems = nullptr;
  QGroupBox* RdoDayStar = nullptr;
  QButtonGroup* RdoDayStarItems = nullptr;
  QPushButton* BtnSet = nullptr;
  QPushButton* BitBtn1 = nullptr;

 public slots:
  void BtnSetClick();

 private:
  TFrmSet(std::optional<int> recommendedStep, QWidget* parent);
  void BuildControls();
  void FormCreate(std::optional<int> recommendedStep);
  void FormClose();

  std::unique_ptr<platform::IniFile> setFile_;  // open while the window is
  int recommended_ = 0;                         // the recommended step; with -10 .. +10, the steps saved
};

}  // namespace kesu::ui
