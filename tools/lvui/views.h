// The views lvui can show, by name. Each issue that builds a view adds its maker to the table.
#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>

// Makes the view from the options after its name; throws std::invalid_argument on an option it does
// not know.
using ViewMaker = std::function<std::unique_ptr<QWidget>(const QStringList& options)>;

const std::map<std::string, ViewMaker>& Views();
