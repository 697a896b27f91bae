#pragma once

#include <QFont>

namespace tessaril::test {

// The application font at another size, as the desktop's settings would give
// it, for the life of this object; then the font it had comes back.
class ApplicationFont {
public:
    explicit ApplicationFont(double pointSize);
    ~ApplicationFont();
    ApplicationFont(const ApplicationFont&) = delete;
    ApplicationFont& operator=(const ApplicationFont&) = delete;

private:
    QFont previous_;
};

}  // namespace tessaril::test
