#pragma once
// The program's numeric input control: a line edit over TkplNumberEditModel.

#include "kpl/ui/kplNumberEditModel.h"

#include <QLineEdit>

namespace kpl {

class TkplNumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TkplNumberEdit(QWidget* parent = nullptr);

    double Number() const { return FModel.Number(); }
    void SetNumber(double value) { FModel.SetNumber(value); }
    void ChangeValue(double value) { FModel.ChangeValue(value); }
    long long AsInteger() const { return FModel.AsInteger(); }
    long long AsTrunc() const { return FModel.AsTrunc(); }
    double MaxValue() const { return FModel.MaxValue(); }
    void SetMaxValue(double v) { FModel.SetMaxValue(v); }
    double MinValue() const { return FModel.MinValue(); }
    void SetMinValue(double v) { FModel.SetMinValue(v); }
    bool UseMaxValue() const { return FModel.UseMaxValue(); }
    void SetUseMaxValue(bool v) { FModel.SetUseMaxValue(v); }
    bool UseMinValue() const { return FModel.UseMinValue(); }
    void SetUseMinValue(bool v) { FModel.SetUseMinValue(v); }
    int Digits() const { return FModel.Digits(); }
    void SetDigits(int v) { FModel.SetDigits(v); }
    bool Undefined() const { return FModel.Undefined(); }
    void SetUndefined(bool v) { FModel.SetUndefined(v); }
    std::string UndefinedText() const { return FModel.UndefinedText(); }
    void SetUndefinedText(const std::string& v) { FModel.SetUndefinedText(v); }
    bool UseComma() const { return FModel.UseComma(); }
    void SetUseComma(bool v) { FModel.SetUseComma(v); }
    std::string AppendText() const { return FModel.AppendText(); }
    void SetAppendText(const std::string& v) { FModel.SetAppendText(v); }
    Qt::Alignment Alignment() const { return alignment(); }
    void SetAlignment(Qt::Alignment a) { setAlignment(a | Qt::AlignVCenter); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool v);

    TkplNumberEditModel& Model() { return FModel; }

signals:
    // Once per changed value: on Enter (Shift+Enter always) or when the edit is left.
    void ValueChanged();
    // The edit took the focus (not back from its own menu), before the model sees it.
    void Entered();
    // The edit lost the focus (not to its own menu), before the model sees it.
    void Exited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UserEdited(const QString& text);

    TkplNumberEditModel FModel;
};

using TQimNumberEdit = TkplNumberEdit;
using TNumberEdit = TkplNumberEdit;

} // namespace kpl
