#include "platform/ui/menus/TPopupMenu.h"

#include "platform/ui/core/ComponentRef.h"

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <map>

namespace korvu::ui {

namespace {

void AddItems(QMenu& menu, const TMenuItem& parent,
              std::map<QAction*, ComponentRef<TMenuItem>>& actions) {
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        if (!item->Visible())
            continue;
        if (item->IsLine()) {
            menu.addSeparator();
            continue;
        }
        QString text = QString::fromStdString(item->Caption());
        if (item->ShortCut() != 0)
            text += "\t" + QString::fromStdString(ShortCutToText(item->ShortCut()));
        if (item->Count() > 0) {
            QMenu* sub = menu.addMenu(text);
            sub->setEnabled(item->Enabled());
            AddItems(*sub, *item, actions);
            continue;
        }
        QAction* action = menu.addAction(text);
        action->setEnabled(item->Enabled());
        action->setCheckable(item->Checked());
        action->setChecked(item->Checked());
        if (item->Default()) {
            QFont font = action->font();
            font.setBold(true);
            action->setFont(font);
        }
        actions.emplace(action, item);
    }
}

} // namespace

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(Create<TMenuItem>(nullptr)) {}

TMenu::~TMenu() {
    MarkDestroying();
}

bool TMenu::IsShortCut(TShortCut shortCut) {
    if (shortCut == 0)
        return false;
    for (int i = 0; i < items_->Count(); ++i)
        if (items_->Items(i)->ClickShortCut(shortCut))
            return true;
    return false;
}

void TPopupMenu::Popup(int x, int y) {
    if (OnPopup)
        OnPopup(this);
    QMenu menu;
    std::map<QAction*, ComponentRef<TMenuItem>> actions;
    AddItems(menu, *Items(), actions);
    if (menu.isEmpty())
        return;
    QAction* chosen = menu.exec(QPoint(x, y));
    if (chosen == nullptr)
        return;
    auto it = actions.find(chosen);
    if (it != actions.end() && it->second)
        it->second->Click();
}

} // namespace korvu::ui
