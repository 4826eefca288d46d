// The toolbars of the main window and the console, with their drawn icons.
#include "ide/toolbar.h"

#include "ide/ids.h"
#include "platform/platform.h"

namespace {

// Draws the toolbar icons from simple shapes and builds the two toolbars with them. A command
// number does three jobs: it identifies the button, picks the picture in DrawToolbarIcon and,
// added to this base, numbers the image. The build functions create a toolbar first and then add
// buttons and separators from left to right, because those calls carry no toolbar number of their
// own and go to the one being built. Texts, widths and the disabled state are set once the button
// exists.
constexpr int kIconImageBase = 1000;  // image numbers of the toolbar icons
using plat::Rgb;

// The fill passes true so that the path is still there for the outline. The white inside also
// hides what was drawn before, which lets one page lie on top of another.
void Page(double x, double y, double w, double h, int outline) {
  plat::AddPathBox(x, y, w, h);
  plat::FillPath(Rgb(255, 255, 255), true);
  plat::StrokePath(1.5, outline);
}

// The first point only places the cursor and the others draw lines, in the order given. The shape
// is closed back to the first point, so that point need not be repeated.
void Poly(std::initializer_list<std::pair<double, double>> points, int colour) {
  bool first = true;
  for (auto [x, y] : points) {
    if (first)
      plat::MovePathCursor(x, y);
    else
      plat::AddPathLine(x, y);
    first = false;
  }
  plat::ClosePathSegment();
  plat::FillPath(colour);
}

void Line(double x1, double y1, double x2, double y2, double width, int colour) {
  plat::MovePathCursor(x1, y1);
  plat::AddPathLine(x2, y2);
  plat::StrokePath(width, colour, true);
}

void Box(double x, double y, double w, double h, int colour) {
  plat::AddPathBox(x, y, w, h);
  plat::FillPath(colour);
}

// x and y are the centre here, while Box takes its top left corner.
void Disc(double x, double y, double r, int colour) {
  plat::AddPathCircle(x, y, r);
  plat::FillPath(colour);
}

}  // namespace

bool DrawToolbarIcon(int number, int image) {
  if (!plat::CreateImage(image, 24, 24, Rgb(255, 255, 255))) return false;
  // Leaves without StopDrawing, because no drawing was started. After this point each case must
  // end in break and not in return, or the drawing would stay open.
  if (!plat::StartDrawingImage(image)) return false;
  const int grey = Rgb(90, 90, 90), blue = Rgb(30, 100, 220);
  switch (number) {
    case kCmdNew: Page(5, 2, 14, 20, grey); break;
    case kCmdOpen: Poly({{2, 6}, {9, 6}, {11, 8}, {22, 8}, {22, 20}, {2, 20}}, Rgb(235, 180, 50)); break;
    case kCmdSave:
    case kCmdSaveConsole:
      // Later shapes cover earlier ones, so the blue body has to come before its two white parts.
      Box(3, 3, 18, 18, Rgb(50, 90, 170));
      Box(7, 3, 10, 6, Rgb(255, 255, 255));
      Box(6, 13, 12, 8, Rgb(255, 255, 255));
      break;
    case kCmdCheckProgram:
      // An open path that is stroked and not filled, which makes a tick; Poly would close it into
      // a triangle.
      plat::MovePathCursor(4, 13);
      plat::AddPathLine(10, 19);
      plat::AddPathLine(20, 5);
      plat::StrokePath(3.5, Rgb(30, 150, 60), true);
      break;
    case kCmdDeploy:
      Box(4, 14, 16, 8, Rgb(40, 120, 70));
      Line(12, 2, 12, 9, 3, blue);
      Poly({{7, 8}, {17, 8}, {12, 13}}, blue);
      break;
    case kCmdRun: Poly({{6, 3}, {21, 12}, {6, 21}}, Rgb(30, 160, 60)); break;
    case kCmdPause:
      Box(6, 4, 5, 16, Rgb(230, 150, 0));
      Box(14, 4, 5, 16, Rgb(230, 150, 0));
      break;
    case kCmdBreak: Disc(12, 12, 8, Rgb(210, 40, 40)); break;
    case kCmdStop: Box(5, 5, 14, 14, Rgb(170, 20, 20)); break;
    case kCmdStep:
      Box(4, 19, 16, 2, grey);
      Line(12, 2, 12, 12, 3, blue);
      Poly({{6, 11}, {18, 11}, {12, 17}}, blue);
      break;
    case kCmdStepOver:
      Box(8, 18, 8, 3, grey);
      plat::MovePathCursor(4, 15);
      // Runs from 4, 15 over the two control points to 18, 11. The arrowhead drawn next starts at
      // height 10, so it covers the end of the curve.
      plat::AddPathCurve(4, 3, 18, 3, 18, 11);
      plat::StrokePath(2.5, blue, true);
      Poly({{13, 10}, {23, 10}, {18, 17}}, blue);
      break;
    case kCmdTrace:
      for (int y : {5, 11, 17}) Box(10, y, 12, 2, grey);
      Poly({{2, 8}, {8, 12}, {2, 16}}, blue);
      break;
    case kCmdClearConsole:
      Box(2, 3, 16, 14, Rgb(40, 40, 40));
      Line(12, 12, 22, 22, 3, Rgb(210, 40, 40));
      Line(22, 12, 12, 22, 3, Rgb(210, 40, 40));
      break;
    case kCmdCopyAllConsole:
      // The blue page comes second and covers the lower right part of the grey one, which makes it
      // look like a stack.
      Page(3, 3, 12, 15, grey);
      Page(9, 7, 12, 15, blue);
      break;
    case kCmdCopyConsoleSelection:
      Page(4, 2, 16, 20, grey);
      Box(7, 6, 10, 2, Rgb(150, 150, 150));
      Box(7, 16, 10, 2, Rgb(150, 150, 150));
      Box(6, 10, 12, 4, blue);
      break;
    // The same bare number is used for the button in BuildConsoleToolBar; if the two differ, the
    // button gets a plain white picture.
    case 155:
      Disc(12, 12, 9, Rgb(200, 30, 30));
      Box(6, 10, 12, 4, Rgb(255, 255, 255));
      break;
    case kCmdConsoleFont:
      plat::MovePathCursor(4, 21);
      plat::AddPathLine(12, 3);
      plat::AddPathLine(20, 21);
      plat::StrokePath(2.5, Rgb(30, 60, 160), true);
      // The crossbar follows the slope of the legs: at height 14 they are at about 7.1 and 16.9,
      // so a bar from 7.5 to 16.5 ends inside their 2.5 wide strokes.
      Line(7.5, 14, 16.5, 14, 2.5, Rgb(30, 60, 160));
      break;
    case kCmdConsoleColours:
      Disc(8, 9, 5, Rgb(0, 200, 0));
      Disc(16, 9, 5, Rgb(240, 170, 0));
      // Drawn last, so it lies over the lower edges of the two coloured discs.
      Disc(12, 17, 5, Rgb(40, 40, 40));
      break;
    default:
      break;
  }
  plat::StopDrawing();
  return true;
}

void AddToolbarButton(int toolbar, int number, const std::string& text, const std::string& tip, bool toggle) {
  // Command 155, for example, gets image 1155. Two commands never share an image, even when they
  // share a picture as the two save commands do.
  int image = kIconImageBase + number;
  if (!DrawToolbarIcon(number, image)) return;  // no picture, no button
  plat::ToolBarButton(number, image, text, toggle ? static_cast<unsigned>(plat::ToolBarToggle) : 0u);
  // The tip names its toolbar, unlike the button call above, and needs the button to be there
  // already.
  plat::ToolBarToolTip(toolbar, number, tip);
}

void SetToolbarButtonText(int toolbar, int number, const std::string& text) {
  plat::SetToolBarButtonText(toolbar, number, text);
}

// The button keeps the width of its widest text, so changing the text does
// not move the buttons after it.
void FixToolbarButtonWidth(int toolbar, int number, const std::string& widest, const std::string& shown) {
  // Both texts are handed over for measuring, so the shown one counts too if it happens to be the
  // wider.
  plat::SetToolBarButtonWidthForTexts(toolbar, number, {widest, shown});
  plat::SetToolBarButtonText(toolbar, number, shown);
}

void BuildMainToolBar() {
  // Without a toolbar there is nothing to add the buttons to, so the function ends quietly and the
  // caller is not told.
  if (!plat::CreateToolBar(kMainToolBar, kMainWindow)) return;
  const int t = kMainToolBar;
  AddToolbarButton(t, kCmdNew, "New", "New program (Ctrl+N)");
  AddToolbarButton(t, kCmdOpen, "Open", "Open a .bas file (Ctrl+O)");
  AddToolbarButton(t, kCmdSave, "Save", "Save (Ctrl+S)");
  plat::ToolBarSeparator();
  AddToolbarButton(t, kCmdCheckProgram, "Check", "Check the whole program for faults without running it (Ctrl+F7)");
  AddToolbarButton(t, kCmdDeploy, "Deploy", "Check the program and send it to a real Pico on a COM port (F2)");
  AddToolbarButton(t, kCmdRun, "Run", "Run, or continue after Pause (F5)");
  AddToolbarButton(t, kCmdPause, "Pause", "Pause the program (F6)");
  AddToolbarButton(t, kCmdBreak, "Break", "Break into the program (Esc; Ctrl+C in the console)");
  AddToolbarButton(t, kCmdStop, "Stop", "Stop the program (Shift+F5)");
  plat::ToolBarSeparator();
  AddToolbarButton(t, kCmdStep, "Step", "Run one statement, going into SUBs (F7)");
  AddToolbarButton(t, kCmdStepOver, "Step Over",
                   "Run the next line, SUB calls and all, then stop (F10). Shift+F10 skips the line without running it");
  plat::ToolBarSeparator();
  // The only button made as a toggle, so it can show whether tracing is on.
  AddToolbarButton(t, kCmdTrace, "Trace", "Follow the code line by line (F8)", true);
  // Reserves room for "Continue" while showing "Break", so swapping the two later leaves Step and
  // the rest in place. It has to follow the creation of the Break button.
  FixToolbarButtonWidth(t, kCmdBreak, "Continue", "Break");
}

void BuildConsoleToolBar() {
  if (!plat::CreateToolBar(kConsoleToolBar, kConsoleWindow)) return;
  const int t = kConsoleToolBar;
  AddToolbarButton(t, kCmdClearConsole, "Clear", "Clear the console");
  AddToolbarButton(t, kCmdCopyConsoleSelection, "Copy Selected", "Copy the selected console text");
  AddToolbarButton(t, kCmdCopyAllConsole, "Copy All", "Copy the whole console to the clipboard");
  AddToolbarButton(t, kCmdSaveConsole, "Save", "Save the console text to a file");
  plat::ToolBarSeparator();
  AddToolbarButton(t, 155, "Ctrl+C", "Send Ctrl+C to the real Pico (when monitoring it)");
  // The button starts out disabled and nothing in this function enables it, so that is left to the
  // code that starts monitoring a Pico.
  plat::DisableToolBarButton(t, 155, true);
  plat::ToolBarSeparator();
  AddToolbarButton(t, kCmdConsoleFont, "Font", "Choose the console font (saved for next time)");
  AddToolbarButton(t, kCmdConsoleColours, "Colours",
                   "Choose the console's text and background colours (saved for next time)");
}

