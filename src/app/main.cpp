#include "app/startup.h"

int main(int argc, char** argv) {
    return cellforge::app::run(argc, argv);
}
