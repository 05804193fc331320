#pragma once
// The Polls page (its contents are still to come).

#include "shell/EmptyPageFrame.h"

namespace zlv {

class TPollPageFrame : public TEmptyPageFrame
{
    Q_OBJECT

public:
    explicit TPollPageFrame(QWidget* parent = nullptr);
};

} // namespace zlv
