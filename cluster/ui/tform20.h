#pragma once

#include <QWidget>

// The cluster server management window; it comes with cluster management.  The main
// window's right dock panel gives it its size.
class TForm20 : public QWidget {
    Q_OBJECT
public:
    explicit TForm20(QWidget* parent = nullptr);
};

extern TForm20* Form20;
