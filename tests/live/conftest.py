"""The live tests' fixtures: the programs under test, named on the command
line, and a session that ends everything a test started."""

import argparse
import os
import shutil

import pytest

from harness.desktop import Session, check


def pytest_addoption(parser):
    parser.addoption("--korvex", help="the korvex program under test")
    parser.addoption("--xprobe", help="the X probe the tests look at the screen with")
    parser.addoption("--korvex-version", help="the version korvex must say it is")
    parser.addoption("--kwin-side", default="0", help="1 when korvex was built to run on KDE Plasma's Wayland session")


@pytest.fixture(scope="session")
def args(request):
    """The programs under test, as absolute paths."""
    options = request.config.option
    check(options.korvex, "--korvex names no program")
    return argparse.Namespace(korvex=os.path.abspath(options.korvex),
                              xprobe=os.path.abspath(options.xprobe) if options.xprobe else None,
                              version=options.korvex_version, kwin_side=options.kwin_side == "1")


@pytest.fixture(autouse=True, scope="module")
def tools(request):
    """The programs a test module needs, named by its TOOLS."""
    for tool in getattr(request.module, "TOOLS", ()):
        check(shutil.which(tool), f"{tool} is missing: run scripts/install-deps")


@pytest.fixture
def session(args):
    with Session(args.xprobe) as s:
        yield s


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    """Keeps each phase's report on the test, for fixtures that clean up
    after a failure."""
    outcome = yield
    report = outcome.get_result()
    setattr(item, "report_" + report.when, report)
