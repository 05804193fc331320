// Headers most widget tests include, precompiled once for all of them.
#pragma once
#include "QtWidgetsPch.h"

#include <QTest>
#include <gtest/gtest.h>
