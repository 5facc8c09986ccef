#pragma once
// Style enumerations shared by several controls (borders, bevels, brushes, text layout).

namespace korvu::ui {

/// Border of a form or of a control that may have a frame (only bsNone and bsSingle apply to
/// controls).
enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TFormBorderStyle = TBorderStyle;

/// How a panel's edge is cut.
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
/// Which lines a bevel draws.
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
/// Whether a bevel looks pressed in or raised.
enum TBevelStyle { bsLowered, bsRaised };
/// How a shape is filled.
enum TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};
/// How a shape's outline is drawn.
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
/// Vertical placement of a label's text.
enum TTextLayout { tlTop, tlCenter, tlBottom };
/// Border of a static text.
enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };
/// Scroll bars of a memo.
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
/// Letter case an edit forces on what is typed.
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

} // namespace korvu::ui
