"""Keep-alive."""
import devlib


def keep_alive(req):
    return devlib.ok()


def register(registry):
    registry.add("999", keep_alive)
