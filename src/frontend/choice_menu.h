#pragma once

#include <string>
#include <vector>

#include <QComboBox>

namespace sortiemill::gui {

// A drop-down menu over a value held elsewhere. It shows the value even when the value is not
// one of its entries (a value from a hand-edited settings file stays visible, unchanged, until
// the user picks an entry), and its entries can be replaced at any time.
class ChoiceMenu : public QComboBox {
    Q_OBJECT

public:
    // A menu whose text area is `chars` characters wide, or as wide as its longest entry.
    ChoiceMenu(int chars, QWidget* parent);

    // Replaces the entries; the menu widens when an entry would not fit.
    void set_entries(const std::vector<std::string>& entries);
    std::vector<std::string> entries() const;
    // Shows `value`: selects the entry equal to it, or shows it as it is when no entry is.
    void show_value(const std::string& value);
    std::string shown_value() const;

    // Picks `entry` as the user would and emits chosen; an entry the menu lacks is ignored.
    void choose(const std::string& entry);

signals:
    void chosen(const std::string& entry);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void on_activated(int index);
    void fit_width();

    int chars_;
    QString shown_;
};

}  // namespace sortiemill::gui
