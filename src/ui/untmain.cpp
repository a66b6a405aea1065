#include "ui/untmain.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <cmath>
#include <cstdio>

#include "almanac/kesus.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "ui/capture.h"
#include "ui/filedialog.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/pictures.h"
#include "ui/placement.h"
#include "ui/skins.h"
#include "ui/uifont.h"
#include "ui/untdaypage.h"
#include "ui/untdeathplace.h"
#include "ui/untjiemeng.h"
#include "ui/untmonthpage.h"
#include "ui/untmydates.h"
#include "ui/untnettime.h"
#include "ui/untnian.h"
#include "ui/untsan.h"
#include "ui/untsearchday.h"
#include "ui/untset.h"
#include "ui/untshowtext.h"
#include "ui/untsunmoon.h"
#include "ui/unttxthelp.h"
#include "ui/untwudi.h"
#include "ui/widgets.h"

namespace kesu::ui {

TFrmMain::TFrmMain(Program& program, ClockSource clock, QWidget* parent)
    : QMainWindow(parent), program_(program), clock_(std::move(clock)) {
  setObjectName("TFrmMain");
  setWindowTitle(Q(kTitle));
  setWindowIcon(QIcon(QPixmap::fromImage(Picture("icon"))));
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  // The designed size; the page is scaled from it to the window's (PageScaler).
  PageControl1->setFixedSize(1006, 719);
  setCentralWidget(PageControl1);
  day_ = new TDayPage(program_, clock_);
  month_ = new TMonthPage(program_, clock_);
  TabDay = day_;
  TabMonth = month_;
  PageControl1->addTab(TabDay, Q("日历"));
  PageControl1->addTab(TabMonth, Q("月历"));
  day_->monthRequested = [this] { Button2Click(); };
  month_->dayRequested = [this](const QString& year, int month, int day, int hour, int minute) {
    PageControl1->setCurrentIndex(0);
    day_->ShowInputs(year, month, day, hour, minute);
  };
  FitPageHeight();
  BuildMenus();
  day_->SetKeyboardOrder();
  month_->SetKeyboardOrder();
  placement_ = new WindowPlacement(this);
  pageScaler_ = new PageScaler(PageControl1);
  pageScaler_->scaled = [this](double f) { PageScaled(f); };

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &TFrmMain::Timer1Timer);
}

TFrmMain::~TFrmMain() = default;

void TFrmMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  auto item = [](QMenu* menu, const char* name, const char* caption) {
    QAction* a = menu->addAction(Q(caption));
    a->setObjectName(Q(name));
    return a;
  };
  QMenu* file = bar->addMenu(Q("文件(&F)"));
  file->setObjectName("Mfile");
  QAction* copy = item(file, "Mf_copy", "复制");
  copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  connect(copy, &QAction::triggered, this, &TFrmMain::Mf_copyClick);
  CopyKeyEverywhere(this, copy);
  connect(item(file, "Mf_save", "另存为..."), &QAction::triggered, this, &TFrmMain::Mf_saveClick);
  file->addSeparator()->setObjectName("N2");
  connect(item(file, "Mf_print", "打印"), &QAction::triggered, this, &TFrmMain::Mf_printClick);

  QMenu* tools = bar->addMenu(Q("功能(&T)"));
  tools->setObjectName("Mtools");
  auto on = [this](QAction* a, auto handler) { connect(a, &QAction::triggered, this, handler); };
  on(item(tools, "Mt_nian", "年神方位图"), [this] {
    TFrmNian f(program_.uiFont.get(), this);
    const almanac::Pillars p = day_->Almanac().GetPillars();
    f.SetPillars(p.year, p.month, p.day, p.hour);
    f.exec();
  });
  on(item(tools, "Mt_wuyun", "五运六气"), [this] {
    TFrm_wudi f(program_.uiFont.get(), this);
    const almanac::Pillars p = day_->Almanac().GetPillars();
    f.SetPillars(p.year, p.month, p.day, p.hour);
    f.ShowMovements(day_->LastRequest().moment);
    f.exec();
  });
  on(item(tools, "Mt_dimu", "地母经-(年占)"), [this] {
    TFrm_wudi f(program_.uiFont.get(), this);
    const almanac::Pillars p = day_->Almanac().GetPillars();
    f.SetPillars(p.year, p.month, p.day, p.hour);
    f.ShowEarthMother();
    f.exec();
  });
  on(item(tools, "Mt_san", "三元五腊圣诞日期"), [this] {
    TFrmSan f(program_.uiFont.get(), this);
    const int month = day_->Almanac().GetLunarMonth();
    f.SetStartMonth(month >= 1 && month <= 12 ? month : 6);
    f.exec();
  });
  on(item(tools, "N4", "周公解梦(白话)"), [this] {
    TFrmJieMeng f(program_.uiFont.get(), this);
    f.exec();
  });
  QAction* ages = item(tools, "N6", "年龄-干支对照表");
  ages->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  on(ages, [this] {
    TFrmShowText f(program_.uiFont.get(), this);
    f.SetText(Q(day_->Almanac().AgeTable()));  // the window turns its line ends itself
    f.exec();
  });
  on(item(tools, "N8", "仙命座山"), [this] {
    TFrmDeathPlace f(program_.uiFont.get(), this, [this] { return clock_().moment; });
    f.exec();
  });
  on(item(tools, "N9", "日月出没"), [this] {
    TFrmSunMoon f(day_->Almanac(), program_.uiFont.get(), this);
    const int index = day_->ChkSun->isChecked() ? 1 : 0;
    f.SetDateIndex(index);
    f.ShowSunMoon(index);
    f.exec();
  });
  on(item(tools, "Mt_mydates", "我的日子"), [this] { OpenMyDates(); });
  tools->addSeparator()->setObjectName("N1");
  on(item(tools, "N10", "网络对时"), [this] {
    TFrmNetTime f(program_.uiFont.get(), this);
    f.exec();
  });
  on(item(tools, "N5", "软件设置"), [this] { OpenSettings(); });
  on(item(tools, "N3", "相关知识"), [this] { OpenKnowledgeHelp(this); });
  Opt_Skin = tools->addMenu(Q("界面风格"));
  Opt_Skin->setObjectName("Opt_Skin");
  connect(Opt_Skin, &QMenu::triggered, this, &TFrmMain::SkinClicked);

  QMenu* lei = bar->addMenu(Q("择吉事宜(&C)"));
  lei->setObjectName("Mlei");
  on(item(lei, "N7", "通用择日"), [this] {
    TFrmSearchDay f(program_.search, day_->Almanac(), program_.uiFont.get(), this);
    f.exec();
  });
  QMenu* help = bar->addMenu(Q("帮助(&H)"));
  help->setObjectName("Mhelp");
  QAction* helpItem = item(help, "Mh_help", "软件帮助");
  helpItem->setShortcut(QKeySequence(Qt::Key_F1));
  on(helpItem, [this] {
    TFrmTxtHelp f(program_.uiFont.get(), this);
    f.exec();
  });
}

// The tab row here is taller than the one the pages were designed under: the
// page control grows by the difference, so the lowest controls keep their
// bottom edges.
void TFrmMain::FitPageHeight() {
  int lowest = 0;
  for (QWidget* page : {TabDay, TabMonth}) {
    for (QWidget* c : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      lowest = std::max(lowest, c->geometry().bottom() + 1);
  }
  const int frame = PageControl1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, PageControl1);
  const int needed = PageControl1->tabBar()->sizeHint().height() + 2 * frame + lowest + 3;
  if (needed > PageControl1->height()) PageControl1->setFixedSize(PageControl1->width(), needed);
}

// --- start and stop --------------------------------------------------------------

void TFrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  StartUp();
}

void TFrmMain::StartUp() {
  if (started_) return;
  started_ = true;
  LoadWindowState();
  day_->ComputeDay();
  const int page = stateFile_->ReadInteger("window", "page", 0);
  PageControl1->setCurrentIndex(page == 1 ? 1 : 0);
  Timer1->start();
}

void TFrmMain::LoadWindowState() {
  // What saves cut short by a kill left behind.
  platform::IniFile::RemoveStaleTemporaryFiles(platform::DataFolder(),
                                               {"set.ini", "kesu.ini", "mydates.ini", "reminded.ini"});
  stateFile_ = std::make_unique<platform::IniFile>(platform::DataFile("kesu.ini"));
  if (program_.uiFont) program_.uiFont->Apply(this, {"img", "Img1"});
  FitPageHeight();
  const DateTimeRec start = day_->Load(*stateFile_, platform::ReadSetInt("iStartDate") != 0);

  // The month page follows the scaled controls and starts at the same moment.
  PageControl1->adjustSize();
  // The page's client height; a hidden tab page may not be laid out yet.
  const int client = PageControl1->height() - PageControl1->tabBar()->sizeHint().height() - 2;
  month_->LayoutMonthPicture(QFontInfo(font()).pointSize(), client);
  QStringList hours;
  for (int i = 0; i < day_->CboHour->count(); ++i) hours << day_->CboHour->itemText(i);
  month_->InitMonthPage(start, hours);

  BuildSkinMenu();
  const QList<QAction*> skins = Opt_Skin->actions();
  if (stateFile_->ReadBool("window", "skined", false)) {
    const QString name = Q(stateFile_->ReadString("window", "skinname", "Mx1"));
    for (QAction* a : skins) a->setChecked(a->text() == name && !a->isSeparator());
    if (QString why; !ApplySkin(name, SkinFolder(), &why) && !why.isEmpty()) {
      std::fprintf(stderr, "kesu: %s\n", why.toLocal8Bit().constData());
    }
  } else {
    ClearSkin();
    if (skins.size() > 1) skins.back()->setChecked(true);
  }

  QPalette tip = QToolTip::palette();
  tip.setColor(QPalette::ToolTipBase, QColor(208, 224, 192));
  QToolTip::setPalette(tip);
  day_->PreparePicture(QFontInfo(font()).pointSize());
  month_->Rescaled(font(), PageScale());
  // Last: the pictures are prepared at the design's size, which the page
  // then scales to the window's.
  PlaceWindow();
}

// The page as designed (after the font step) becomes what the window scales
// from; the window opens at its stored size, or the design's, and both its
// place and its size are brought onto the available screen.
void TFrmMain::PlaceWindow() {
  menuPointSize_ = QFontInfo(menuBar()->font()).pointSizeF();
  designMenuHeight_ = menuBar()->sizeHint().height();
  tabPointSize_ = QFontInfo(PageControl1->tabBar()->font()).pointSizeF();
  const QSize design = PageControl1->size();
  pageScaler_->Record(design);
  // The least size keeps the page readable (three fifths of its design), or
  // as much of that as the screen holds.
  const QSize screenRoom = AvailableAreaFor(frameGeometry()).size() - QSize(0, menuBar()->sizeHint().height());
  PageControl1->setMinimumSize((design * 3 / 5).boundedTo(screenRoom).expandedTo(design / 4));
  PageControl1->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // The design's own size (the font step's): the page and the menu bar.
  const QSize natural(design.width(), design.height() + menuBar()->sizeHint().height());
  QSize size(stateFile_->ReadInteger("window", "width", natural.width()),
             stateFile_->ReadInteger("window", "height", natural.height()));
  size = size.expandedTo(design / 4).boundedTo(QSize(16384, 16384));
  placement_->Restore(
      QPoint(stateFile_->ReadInteger("window", "left", 100), stateFile_->ReadInteger("window", "top", 10)), size);
  if (stateFile_->ReadBool("window", "maximized", false)) setWindowState(windowState() | Qt::WindowMaximized);
}

double TFrmMain::PageScale() const { return pageScaler_->Factor(); }

void TFrmMain::PageScaled(double factor) {
  day_->Rescaled(factor);
  month_->Rescaled(font(), factor);
  FollowPageScale(false);
}

// Below its design the page's fixed pixel sizes shrink with it, or the boxes
// would keep too little room for their texts: the menu bar's and the tabs' fonts, the skin's
// paddings and borders, the drop-down lists' arrows. In steps of 5 %, so a
// window dragged smaller is not restyled at every pixel. The step follows the
// window's size against the design's, never the sizes it changes itself (the
// menu bar's and the tab row's heights), so it settles at once.
void TFrmMain::FollowPageScale(bool force) {
  if (menuPointSize_ <= 0 || fitting_) return;  // before the window is placed; or fitting now
  const QSize design = pageScaler_->DesignSize() + QSize(0, designMenuHeight_);
  const double factor =
      std::min(static_cast<double>(width()) / design.width(), static_cast<double>(height()) / design.height());
  const double f = factor < 1 ? std::max(0.05, std::round(factor * 20) / 20) : 1.0;
  if (f == fittedScale_ && !force) return;
  fittedScale_ = f;
  fitting_ = true;
  QFont menuFont = menuBar()->font();
  menuFont.setPointSizeF(menuPointSize_ * f);
  SetWidgetFont(menuBar(), menuFont);
  QFont tabFont = PageControl1->tabBar()->font();
  tabFont.setPointSizeF(tabPointSize_ * f);
  SetWidgetFont(PageControl1->tabBar(), tabFont);
  const QString sheet = f < 1 && !qApp->styleSheet().isEmpty() ? ScaledSheet(qApp->styleSheet(), f) : QString();
  if (PageControl1->styleSheet() != sheet) PageControl1->setStyleSheet(sheet);
  if (menuBar()->styleSheet() != sheet) menuBar()->setStyleSheet(sheet);
  // A new sheet polishes the controls again, with their fonts as before the scaling.
  pageScaler_->ApplyFonts();
  for (QComboBox* c : PageControl1->findChildren<QComboBox*>()) {
    c->setProperty(kPageScaleProperty, f < 1 ? QVariant(f) : QVariant());
    // The typing field takes the list's font and its new room (set on a resize).
    if (QLineEdit* edit = c->lineEdit()) SetWidgetFont(edit, c->font());
    QResizeEvent same(c->size(), c->size());
    QCoreApplication::sendEvent(c, &same);
  }
  // The tab row's new height leaves the pages another room.
  pageScaler_->Apply();
  fitting_ = false;
}

void TFrmMain::closeEvent(QCloseEvent* event) {
  SaveWindowState();
  Timer1->stop();
  QMainWindow::closeEvent(event);
}

void TFrmMain::SaveWindowState() {
  if (!stateFile_) return;
  platform::IniFile& ini = *stateFile_;
  // The frame's corner, as PlaceWindow reads it back; and the inside's size;
  // of a maximised window those it goes back to, and that it was maximised.
  const QRect normal = placement_->NormalPlace();
  ini.WriteInteger("window", "left", normal.x());
  ini.WriteInteger("window", "top", normal.y());
  ini.WriteInteger("window", "width", normal.width());
  ini.WriteInteger("window", "height", normal.height());
  ini.WriteBool("window", "maximized", isMaximized());
  ini.WriteInteger("window", "page", PageControl1->currentIndex());
  day_->Save(ini);
  ini.Save();
  stateFile_.reset();
}

void TFrmMain::Timer1Timer() {
  if (!started_) return;
  day_->Tick();
}

void TFrmMain::ShowMoment(const DateTimeRec& civil) { day_->ShowMoment(civil); }

void TFrmMain::Button2Click() {
  PageControl1->setCurrentIndex(1);
  month_->ShowMonthOf(day_->LastRequest().moment);
}

void TFrmMain::BtoSyncDayClick() { month_->BtoSyncDayClick(); }

void TFrmMain::ShowToday() {
  StartUp();
  ShowMoment(clock_().moment);
  PageControl1->setCurrentIndex(0);
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void TFrmMain::OpenMyDates() {
  TFrmMyDates f(this);
  f.exec();
  // The pages name and mark the dates as they are now.
  if (started_) {
    day_->ComputeDay();
    if (PageControl1->currentIndex() == 1) month_->DrawMonth();
  }
}

// --- skins -----------------------------------------------------------------------

void TFrmMain::BuildSkinMenu() {
  Opt_Skin->clear();
  const QStringList names = SkinNames();
  for (const QString& name : names) {
    QAction* a = Opt_Skin->addAction(name);
    a->setCheckable(true);
    a->setData(0);
  }
  if (!names.isEmpty()) {
    Opt_Skin->addSeparator();
    QAction* off = Opt_Skin->addAction(Q("系统默认"));
    off->setCheckable(true);
    off->setData(1);
  }
}

void TFrmMain::SkinClicked(QAction* action) {
  for (QAction* a : Opt_Skin->actions()) a->setChecked(a == action);
  if (action->data().toInt() == 1) {
    ClearSkin();
    FollowPageScale(true);
    update();
    stateFile_->WriteBool("window", "skined", false);
    stateFile_->Save();
    return;
  }
  QString why;
  if (!ApplySkin(action->text(), SkinFolder(), &why)) {
    QMessageBox::information(this, Q(kTitle),
                             why.isEmpty() ? Q("对应的皮肤文件已经丢失，请关闭软件，再重新打开软件！") : why);
    return;
  }
  FollowPageScale(true);
  stateFile_->WriteString("window", "skinname", action->text().toStdString());
  stateFile_->WriteBool("window", "skined", true);
  stateFile_->Save();
}

// --- the File menu and settings -------------------------------------------------------

void TFrmMain::Mf_copyClick() {
  const QImage picture = CaptureWindow(this);
  ++picturesTaken;
  QApplication::clipboard()->setImage(picture);
  QMessageBox::information(this, Q(kTitle), Q("成功复制窗体图片！"));
}

void TFrmMain::Mf_saveClick() {
  QFileDialog dialog(this);
  dialog.setObjectName("DlgPicSave");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter("*.bmp");
  dialog.setDefaultSuffix("bmp");
  MakeChinese(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString file = dialog.selectedFiles().front();
  const QImage picture = CaptureWindow(this);
  ++picturesTaken;
  if (!picture.save(file, "BMP")) {
    QMessageBox::critical(this, Q(kTitle), Q("无法写入文件 ") + file);
    return;
  }
  ShowNote(Q("窗体图片已保存到 ") + QDir::toNativeSeparators(file));
}

// A line at the window's foot for a few seconds, over the page: a permanent
// status bar would take its height from the page.
void TFrmMain::ShowNote(const QString& text) {
  if (note_ == nullptr) {
    note_ = new QLabel(this);
    note_->setObjectName("LblNote");
    note_->setAutoFillBackground(true);
    note_->setMargin(3);
    note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    noteTimer_ = new QTimer(this);
    noteTimer_->setSingleShot(true);
    connect(noteTimer_, &QTimer::timeout, note_, &QLabel::hide);
  }
  note_->setText(text);
  note_->setAccessibleName(text);
  note_->adjustSize();
  note_->setGeometry(0, height() - note_->height(), width(), note_->height());
  note_->show();
  note_->raise();
  noteTimer_->start(8000);
  QAccessibleEvent shown(note_, QAccessible::Alert);
  QAccessible::updateAccessibility(&shown);
}

void TFrmMain::Mf_printClick() {
  const bool go = askPrint ? askPrint()
                           : QMessageBox::question(this, Q("打印"), Q("准备开始打印吗?"),
                                                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  if (!go) return;
  const QImage picture = CaptureWindow(this);
  ++picturesTaken;
  if (!PrintPicture(picture)) QMessageBox::critical(this, Q("打印错误"), Q("请检查打印机是否可用"));
}

void TFrmMain::OpenSettings() {
  TFrmSet dialog(this);
  dialog.exec();
}

}  // namespace kesu::ui
