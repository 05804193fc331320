#pragma once
// The Games page (its contents are still to come).

#include "shell/EmptyPageFrame.h"

namespace zlv {

class TGamePageFrame : public TEmptyPageFrame
{
    Q_OBJECT

public:
    explicit TGamePageFrame(QWidget* parent = nullptr);
};

} // namespace zlv
