#!/usr/bin/env python3
"""Writes the showcase skin's designer forms (1280x1024, one layout).

Shares the form writer of genskinforms.py; the showcase forms are laid out by
layouts (grids included) rather than placed, so the layout writer here also
knows grid cells, stretches and size policies. Run from the tree's root:
scripts/genshowcaseforms.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import genskinforms as g  # noqa: E402
from genskinforms import W, Lay, Spacer, prop, string_xml  # noqa: E402

ROOT = 'plugins/forms/showcase/forms'
L = g.Layout('', 1.0, ':/icons/', None, None, None)
FONT = 'QWidget { font-family: "Roboto"; }\n'


class Cell:
    """An item of a grid layout at a row and column (spanning some)."""

    def __init__(self, item, row, col, rows=1, cols=1):
        self.item, self.row, self.col, self.rows, self.cols = item, row, col, rows, cols


class Box(Lay):
    """A layout with stretch factors and a size constraint."""

    def __init__(self, cls, name, items, margins=(0, 0, 0, 0), spacing=None, stretch=None):
        super().__init__(cls, name, items, margins, spacing)
        self.stretch = stretch


def item_xml(it):
    if isinstance(it, Lay):
        return layout_xml(it, L)
    if isinstance(it, Spacer):
        return g.spacer_xml(it)
    return g.widget_xml(it, L)


def layout_xml(lay, _L):
    head = '<layout class="%s" name="%s"' % (lay.cls, lay.name)
    if getattr(lay, 'stretch', None):
        head += ' stretch="%s"' % ','.join(str(s) for s in lay.stretch)
    out = [head + '>']
    if lay.spacing is not None:
        out.append(prop('spacing', '<number>%d</number>' % lay.spacing))
    if getattr(lay, 'raw_spacing', None):
        out.append(prop('horizontalSpacing', '<number>%d</number>' % lay.raw_spacing[0]))
        out.append(prop('verticalSpacing', '<number>%d</number>' % lay.raw_spacing[1]))
    for side, m in zip(('leftMargin', 'topMargin', 'rightMargin', 'bottomMargin'), lay.margins):
        if m is not None:
            out.append(prop(side, '<number>%d</number>' % m))
    for it in lay.items:
        if isinstance(it, Cell):
            span = ''
            if it.rows != 1 or it.cols != 1:
                span = ' rowspan="%d" colspan="%d"' % (it.rows, it.cols)
            out.append('<item row="%d" column="%d"%s>%s</item>' % (it.row, it.col, span, item_xml(it.item)))
        else:
            out.append('<item>%s</item>' % item_xml(it))
    out.append('</layout>')
    return '\n'.join(out)


g.layout_xml = layout_xml


def icon_props(path, w, h):
    return {'icon': '<iconset><normaloff>%s</normaloff>%s</iconset>' % (path, path),
            'iconSize': '<size><width>%d</width><height>%d</height></size>' % (w, h)}


def top(name, w, h, style, layout, custom_children=()):
    return W('QWidget', name, (0, 0, w, h), style=style, layout=layout, children=list(custom_children),
             props={'windowTitle': string_xml('Form', False)})


def rules(pairs):
    return ''.join('%s { %s; }\n' % (sel, '; '.join(decl)) for sel, decl in pairs)


# The main menu's sheet, in its order.
SELECT_RULES = [
    ('#WgtSelect', ['border-top: 3px rgb(227,227,227) solid']),
    ('#fFavoriteProviders  > QPushButton', ['border: none', 'background-color: none']),
    ('QPushButton#pbProviderSearch', ['border-radius: 4px', 'padding: 25px 35px', 'background-color: rgb(85,85,85)',
                                      'color: white', 'font-size: 30pt']),
    ('QPushButton#pbProviderSearch:pressed, QPushButton#pbNextPage:pressed, QPushButton#pbPrevPage:pressed',
     ['background-color: black', 'color: white']),
    ('#widgetContent QwwRichTextButton', ['border: none', 'background-color: rgb(229,44,38)', 'color: white']),
    ('#pbTermInfo, #pbPaymentInfo', ['border: none', 'padding-top: 30px', 'background-color: rgb(85,85,85)',
                                     'color: white', 'font-size: 16pt']),
    ('#widgetContent QwwRichTextButton:pressed, #pbTermInfo:pressed, #pbPaymentInfo:pressed',
     ['background-color: black']),
    ('QPushButton#pbNextPage, QPushButton#pbPrevPage', ['border: none', 'background-color: rgb(85,85,85)',
                                                        'color: white', 'font-size: 28pt']),
    ('QPushButton#pbNextPage:disabled, QPushButton#pbPrevPage:disabled',
     ['background-color:  rgb(231, 228,228)', 'color: rgb(149,147,147)']),
    ('#labelPage', ['font-size: 18pt']),
    # The content area is white even where the window under it is not.
    ('#fFavoriteProviders, #widgetContent', ['background-color: white']),
]

MIN_PREF = ('Minimum', 'Preferred')


def select():
    favs = [W('QPushButton', 'pbFavorite%d' % n, text='', tr=False, nofocus=True, policy=MIN_PREF,
              props={'iconSize': '<size><width>200</width><height>100</height></size>'}) for n in range(1, 5)]
    search = W('QPushButton', 'pbProviderSearch', text=' Search', nofocus=True, policy=MIN_PREF, fixed=(300, 100),
               props=icon_props(':/icons/search.png', 50, 50))
    favourites = W('QFrame', 'fFavoriteProviders',
                   props={'minimumSize': '<size><width>0</width><height>160</height></size>',
                          'maximumSize': '<size><width>16777215</width><height>160</height></size>',
                          'frameShape': '<enum>QFrame::StyledPanel</enum>',
                          'frameShadow': '<enum>QFrame::Raised</enum>'},
                   layout=Lay('QHBoxLayout', 'horizontalLayout_11', favs + [search], (20, 20, 20, 20), 20))
    cells = []
    for n in range(1, 9):
        lay_name = 'horizontalLayout' if n == 1 else 'horizontalLayout_%d' % n
        wrapper = W('QWidget', 'widget_%d' % (n + 1),
                    layout=Lay('QHBoxLayout', lay_name, [W('QwwRichTextButton', 'pb%d' % n, text='', tr=False)],
                               (0, 0, 0, 0), 0))
        cells.append(Cell(wrapper, (n - 1) // 4, (n - 1) % 4))

    def info_button(name, text, image, w, h):
        return W('QToolButton', name, text=text, nofocus=True, policy=MIN_PREF,
                 props=dict(icon_props(image, w, h), toolButtonStyle='<enum>Qt::ToolButtonTextUnderIcon</enum>'))

    term = W('QWidget', 'widget', layout=Lay('QHBoxLayout', 'horizontalLayout_9',
                                             [info_button('pbTermInfo', 'Terminal Info', ':/icons/terminal_info.png',
                                                          72, 69)], (0, 0, 0, 0), 0))
    pay = W('QWidget', 'widget_10', layout=Lay('QHBoxLayout', 'horizontalLayout_10',
                                               [info_button('pbPaymentInfo', 'Payment Info',
                                                            ':/icons/payment_info.png', 81, 47)], (0, 0, 0, 0), 0))
    arrow = dict(flat='<bool>true</bool>', checkable='<bool>false</bool>')
    page = W('QWidget', 'widgetGroupPage', policy=('Preferred', 'Maximum'),
             props={'minimumSize': '<size><width>0</width><height>0</height></size>'},
             layout=Lay('QHBoxLayout', 'horizontalLayout_13', [
                 Spacer('horizontalSpacer', 40, 20, False),
                 W('QPushButton', 'pbPrevPage', text='<', tr=False, policy=('Fixed', 'Fixed'), fixed=(55, 55),
                   props=arrow),
                 W('QLabel', 'labelPage', text='groups 1 - 8 of 11', tr=False, align='Qt::AlignCenter',
                   props={'maximumSize': '<size><width>16777215</width><height>40</height></size>'}),
                 W('QPushButton', 'pbNextPage', text='>', tr=False, policy=('Fixed', 'Fixed'), fixed=(55, 55),
                   props=arrow),
                 Spacer('horizontalSpacer_2', 40, 20, False)], (0, 0, 0, 0), 10))
    info = W('QLabel', 'lInfo', text='', tr=False, wrap=True, align='Qt::AlignCenter')
    cells += [Cell(term, 2, 0), Cell(Lay('QVBoxLayout', 'verticalLayout_5', [page, info], (None,) * 4, 10), 2, 1, 1, 2),
              Cell(pay, 2, 3)]
    content = W('QWidget', 'widgetContent', layout=Lay('QGridLayout', 'gridLayout', cells, (20, 20, 20, 20), 20))
    return top('WgtSelect', 1280, 800, FONT + rules(SELECT_RULES),
               Lay('QVBoxLayout', 'verticalLayout', [favourites, content], (0, 0, 0, 0), 0))


GROUP_RULES = [
    ('#fPaymentField', ['background-color: #E8291A']),
    ('#lPage, #lPageText, #lPageTotal', ['font-size: 20pt', 'color: rgb(255,161,159)']),
    ('#lGroupName', ['font-size: 46pt', 'color: white']),
    ('QwwRichTextButton[isGroup="false"]', ['background-color: white', 'border: 2px solid rgb(232,232,232)',
                                            'color: black']),
    ('QwwRichTextButton[isGroup="false"]:pressed', ['background-color: rgb(232,232,232)']),
    ('QwwRichTextButton[isGroup="true"]', ['background-color: rgb(232,41,26)', 'border: 2px solid rgb(232,232,232)',
                                           'color: white']),
    ('QwwRichTextButton[isGroup="true"]:pressed', ['background-color: black']),
    ('#pbProviderSearch', ['border-radius: 4px', 'padding: 25px 30px', 'background-color: rgb(156,28,20)',
                           'color: white', 'font-size: 30pt']),
    ('#pbProviderSearch:pressed', ['background-color: black']),
    ('#pbBack, #pbNext, #pbBackToMain', ['border: none', 'background-color: #E8291A', 'color: white',
                                         'font-size: 30pt']),
    ('QPushButton#pbBack', ['text-align: left', 'padding-left: 30px']),
    ('QPushButton#pbNext', ['text-align: right', 'padding-right: 30px']),
    ('QPushButton#pbBack:pressed, QPushButton#pbNext:pressed, QPushButton#pbBackToMain:pressed',
     ['background-color: black', 'color: white']),
    ('QPushButton#pbBack:disabled, QPushButton#pbNext:disabled, QPushButton#pbBackToMain:disabled',
     ['background-color:  rgb(231, 228,228)', 'color: rgb(149,147,147)']),
]

GROUP_WRAPPERS = ['verticalLayout_8', 'verticalLayout_9', 'verticalLayout', 'verticalLayout_3', 'verticalLayout_4',
                  'verticalLayout_5', 'verticalLayout_6', 'verticalLayout_7']


def provider_group():
    bottom_align = 'Qt::AlignBottom|Qt::AlignHCenter'
    steps = Lay('QHBoxLayout', 'layoutSteps', [
        W('QLabel', 'lPage', text='', tr=False, align=bottom_align),
        W('QLabel', 'lPageText', text='page of', align=bottom_align),
        W('QLabel', 'lPageTotal', text='', tr=False, align=bottom_align),
        Spacer('horizontalSpacer', 40, 20, False)], (None,) * 4)
    name = W('QLabel', 'lGroupName', text='', tr=False, wrap=True, align='Qt::AlignLeft|Qt::AlignVCenter',
             props={'indent': '<number>0</number>'})
    header = W('QFrame', 'fPaymentField',
               props={'minimumSize': '<size><width>0</width><height>160</height></size>',
                      'maximumSize': '<size><width>16777215</width><height>160</height></size>'},
               layout=Lay('QHBoxLayout', 'horizontalLayout_2', [
                   W('QLabel', 'lGroupIcon', text='', tr=False, align='Qt::AlignCenter', fixed=(120, 120)),
                   Box('QVBoxLayout', 'layoutGroupNameAndSteps', [steps, name], (None,) * 4, stretch=(1, 2)),
                   W('QPushButton', 'pbProviderSearch', text=' Search', fixed=(300, 100),
                     props=icon_props(':/icons/search.png', 50, 50))], (20, 20, 20, 20), 20))
    cells = []
    for n in range(1, 9):
        wrapper = W('QWidget', 'widget' if n == 1 else 'widget_%d' % n,
                    layout=Lay('QVBoxLayout', GROUP_WRAPPERS[n - 1],
                               [W('QwwRichTextButton', 'pb%d' % n, text='', tr=False,
                                  raw=['<property name="isGroup" stdset="0"><bool>false</bool></property>'])],
                               (0, 0, 0, 0), 0))
        cells.append(Cell(wrapper, (n - 1) // 4, (n - 1) % 4))
    content = W('QWidget', 'widgetContent', policy=('Preferred', 'Expanding'),
                layout=Lay('QGridLayout', 'gridLayout', cells, (20, 20, 20, 20), 20))
    bar = ('Minimum', 'Expanding')
    bottom = W('QWidget', 'widgetBottom', policy=('Preferred', 'Fixed'),
               props={'minimumSize': '<size><width>0</width><height>100</height></size>',
                      'maximumSize': '<size><width>16777215</width><height>100</height></size>'},
               layout=Lay('QHBoxLayout', 'horizontalLayout', [
                   W('QPushButton', 'pbBack', text='< Back', nofocus=True, policy=bar),
                   W('QPushButton', 'pbBackToMain', text=' Main menu', policy=bar,
                     props=icon_props(':/icons/mainMenu_white.png', 30, 30)),
                   W('QPushButton', 'pbNext', text='Next >', nofocus=True, policy=bar)], (0, 0, 0, 0), 2))
    return top('WgtProviderGroup', 938, 627, FONT + rules(GROUP_RULES),
               Lay('QVBoxLayout', 'verticalLayout_2', [header, content, bottom], (0, 0, 0, 0), 0))


def bar_rules(names, family, disabled):
    sel = ', '.join('QPushButton#%s' % n for n in names)
    return [(sel, ['border: none', 'background-color: #E8291A', 'color: white', 'font: 30pt "%s"' % family]),
            ('QPushButton#pbBack', ['text-align: left', 'padding-left: 30px']),
            ('QPushButton#pbNext', ['text-align: right', 'padding-right: 30px']),
            (', '.join('QPushButton#%s:pressed' % n for n in names), ['background-color: black', 'color: white']),
            (', '.join('QPushButton#%s:disabled' % n for n in names), disabled)]


CHOICE_RULES = ([
    ('QWidget#WgtPaymentButtons, QWidget#gridWidget', ['background-color: transparent']),
    ('QWidget#wSteps', ['background-color: transparent', 'border: 0px']),
    ('QFrame#fPaymentField', ['background-color: #e22f2f']),
    ('QLabel#lFieldCaption', ['color: white', 'font: 36pt "Roboto Lt"']),
    ('QLabel#lStep, QLabel#lStepText, QLabel#lStepTotal', ['color: #F68E92', 'font: 24pt "Roboto Lt"']),
    ('QwwRichTextButton', ['background-color: transparent', 'border: 2px solid #EDEDED', 'color: black',
                           'font: bold 28pt "Roboto Lt"', 'margin: 0px', 'padding: 0px']),
    ('QwwRichTextButton:pressed', ['background-color: #EDEDED']),
    ('QFrame #fLine', ['border: 2px solid #E7E7E7']),
    ('QLabel#lInfo, QLabel#lAdvert', ['background-color: transparent', 'border: 0px', 'color: white']),
] + bar_rules(('pbBack', 'pbNext'), 'Roboto Lt', ['background-color: #E6E3E3']))


def payment_buttons():
    steps = W('QWidget', 'wSteps', policy=('Maximum', 'Preferred'), layout=Lay('QHBoxLayout', 'horizontalLayout', [
        W('QLabel', 'lStep', text='', tr=False, align='Qt::AlignCenter'),
        W('QLabel', 'lStepText', text='step of', align='Qt::AlignCenter'),
        W('QLabel', 'lStepTotal', text='', tr=False, align='Qt::AlignCenter')], (None,) * 4))
    header = W('QFrame', 'fPaymentField', policy=('Preferred', 'Preferred'),
               props={'minimumSize': '<size><width>0</width><height>160</height></size>',
                      'maximumSize': '<size><width>16777215</width><height>160</height></size>',
                      'frameShape': '<enum>QFrame::StyledPanel</enum>',
                      'frameShadow': '<enum>QFrame::Raised</enum>'},
               layout=Lay('QHBoxLayout', 'horizontalLayout_2', [
                   W('QLabel', 'lFieldCaption', text='', tr=False, wrap=True, policy=('Expanding', 'Expanding'),
                     align='Qt::AlignLeft|Qt::AlignVCenter'), steps], (15, None, 15, None)))
    cells = []
    for n in range(1, 9):
        wrapper = W('QWidget', 'w%d' % n, layout=Lay('QHBoxLayout', 'horizontalLayout_%d' % (n + 3), [
            W('QwwRichTextButton', 'pb%d' % n, text='', tr=False, policy=('Minimum', 'Preferred'))], (0, 0, 0, 0), 0))
        cells.append(Cell(wrapper, (n - 1) // 4, (n - 1) % 4))
    grid = W('QWidget', 'gridWidget', policy=('Preferred', 'Expanding'),
             layout=Lay('QGridLayout', 'gridLayout', cells, (20, 20, 20, 20), 20))
    line = W('QFrame', 'fLine', props={'minimumSize': '<size><width>2</width><height>0</height></size>',
                                       'maximumSize': '<size><width>2</width><height>16777215</height></size>',
                                       'frameShape': '<enum>QFrame::Box</enum>',
                                       'frameShadow': '<enum>QFrame::Plain</enum>'})
    tall = {'minimumSize': '<size><width>0</width><height>100</height></size>'}
    lay = Lay('QGridLayout', 'gridLayout_2', [
        Cell(header, 0, 0, 1, 3), Cell(grid, 1, 0, 1, 3),
        Cell(W('QPushButton', 'pbBack', text='< Back', nofocus=True, props=tall), 4, 0), Cell(line, 4, 1),
        Cell(W('QPushButton', 'pbNext', text='Next page >', nofocus=True, props=tall), 4, 2)], (0, 0, 0, 0))
    lay.raw_spacing = (0, 2)
    return top('WgtPaymentButtons', 1234, 805, rules(CHOICE_RULES), lay)


SEARCH_RULES = ([
    ('QWidget#ProviderSearchForm', ['background-color: white']),
    ('QFrame#fPaymentField', ['background-color: #e22f2f']),
    ('QPushButton#pbBack, QPushButton#pbBackToMain, #widget', ['border: none', 'background-color: #E8291A',
                                                               'color: white', 'font-size: 30pt']),
    ('QPushButton#pbBack', ['text-align: left', 'padding-left: 30px']),
    ('QPushButton#pbBack:pressed, QPushButton#pbBackToMain:pressed', ['background-color: black', 'color: white']),
    ('QPushButton#pbBack:disabled, QPushButton#pbBackToMain:disabled, #widget',
     ['background-color: #E6E3E3', 'color: rgb(149,147,147)']),
    ('QPushButton#pbDelete', ['border-image: url(:/icons/delete.png)', 'color: white', 'font-size: 30pt']),
    ('QPushButton#pbDelete:pressed', ['border-image: url(:/icons/delete_pressed.png)']),
    ('QLabel#lFieldCaption', ['color: white', 'font-size: 18pt']),
    ('QLineEdit#leField', ['background-color: transparent', 'color: white', 'font-size: 48pt', 'font-weight: bold',
                           'padding-left: 10px', 'border: 0']),
    ('#pbScrollRight, #pbScrollLeft', ['background-color: #b6b6b6', 'color: white', 'font-size: 38pt']),
    ('#pbScrollLeft', ['border-top-right-radius: 4px', 'border-bottom-right-radius: 4px']),
    ('#pbScrollRight', ['border-top-left-radius: 4px', 'border-bottom-left-radius: 4px']),
    ('#lwScroll', ['border: none']),
])

FIXED_H = lambda h: {'minimumSize': '<size><width>0</width><height>%d</height></size>' % h,
                     'maximumSize': '<size><width>16777215</width><height>%d</height></size>' % h}


def provider_search():
    # The strip holds a logo and two lines of its name beneath, descenders whole.
    arrow = dict(minimumSize='<size><width>100</width><height>160</height></size>')
    strip = {'horizontalScrollBarPolicy': '<enum>Qt::ScrollBarAlwaysOff</enum>',
             'verticalScrollBarPolicy': '<enum>Qt::ScrollBarAlwaysOff</enum>',
             'editTriggers': '<set>QAbstractItemView::NoEditTriggers</set>',
             'selectionMode': '<enum>QAbstractItemView::NoSelection</enum>',
             'iconSize': '<size><width>180</width><height>100</height></size>',
             'flow': '<enum>QListView::LeftToRight</enum>',
             'viewMode': '<enum>QListView::IconMode</enum>', 'wordWrap': '<bool>true</bool>',
             'selectionRectVisible': '<bool>false</bool>'}
    strip.update(FIXED_H(160))
    top_row = W('QWidget', 'widgetTop', policy=('Preferred', 'Fixed'), props=FIXED_H(214),
                layout=Lay('QHBoxLayout', 'horizontalLayout', [
                    W('QPushButton', 'pbScrollLeft', text='<', policy=('Fixed', 'Fixed'), nofocus=True, props=arrow),
                    W('QListWidget', 'lwScroll', policy=('Expanding', 'Fixed'), nofocus=True, props=strip),
                    W('QPushButton', 'pbScrollRight', text='>', policy=('Fixed', 'Fixed'), nofocus=True,
                      props=dict(arrow))], (0, 0, 0, 0), 0))
    field = Lay('QVBoxLayout', 'verticalLayout_4', [
        Lay('QHBoxLayout', 'horizontalLayout_4', [
            W('QLabel', 'lFieldCaption', text='Enter a few letters of the provider name:')], (15, None, None, None), 0),
        W('QLineEdit', 'leField', props={'enabled': '<bool>false</bool>', 'readOnly': '<bool>true</bool>'})],
        (0, None, None, None), 0)
    header = W('QFrame', 'fPaymentField', policy=('Preferred', 'Fixed'), props=FIXED_H(160),
               layout=Lay('QHBoxLayout', 'horizontalLayout_3', [
                   field, W('QPushButton', 'pbDelete', text='Delete', policy=('Preferred', 'Fixed'),
                            fixed=(250, 100), nofocus=True)], (20, 10, 30, 10), 20))
    keyboard = W('QWidget', 'widgetKeyboard', layout=Lay('QVBoxLayout', 'verticalLayout_3', [], (0, 0, 0, 0), 0))
    grid = Lay('QGridLayout', 'gridLayout', [
        Cell(Spacer('verticalSpacer', 20, 40), 0, 1), Cell(Spacer('horizontalSpacer', 40, 20, False), 1, 0),
        Cell(keyboard, 1, 1), Cell(Spacer('horizontalSpacer_2', 40, 20, False), 1, 2),
        Cell(Spacer('verticalSpacer_2', 20, 40), 2, 1)], (0, 0, 0, 0), 0)
    bar = ('Minimum', 'Expanding')
    bottom = W('QWidget', 'widgetBottom', policy=('Preferred', 'Fixed'), props=FIXED_H(100),
               layout=Lay('QHBoxLayout', 'horizontalLayout_2', [
                   W('QPushButton', 'pbBack', text='< Back', policy=bar, nofocus=True),
                   W('QPushButton', 'pbBackToMain', text=' Main menu', policy=bar,
                     props=icon_props(':/icons/mainMenu_white.png', 30, 30)),
                   W('QWidget', 'widget')], (0, 0, 0, 0), 1))
    form = top('ProviderSearchForm', 1280, 1024, FONT + rules(SEARCH_RULES),
               Lay('QVBoxLayout', 'verticalLayout_2', [top_row, header, grid, bottom], (0, 0, 0, 0), 0))
    form.cls = 'QDialog'
    return form


def base_bar_rules(names, disabled):
    """The bar buttons of a form that names its family in the base rule."""
    sel = ', '.join('QPushButton#%s' % n for n in names)
    return [(sel, ['border: none', 'background-color: #E8291A', 'color: white', 'font-size: 30pt']),
            ('QPushButton#pbBack', ['text-align: left', 'padding-left: 30px']),
            ('QPushButton#pbNext', ['text-align: right', 'padding-right: 30px']),
            (', '.join('QPushButton#%s:pressed' % n for n in names), ['background-color: black', 'color: white']),
            (', '.join('QPushButton#%s:disabled' % n for n in names), disabled)]


DISABLED_A = ['background-color:  rgb(231, 228,228)', 'color: rgb(149,147,147)']
DISABLED_B = ['background-color: #E6E3E3', 'color: rgb(149,147,147)']

SCROLL_RULES = [
    ('QScrollBar:vertical', ['border: none', 'background: rgb(239,239,239)', 'width: 60px',
                             'margin: 60px 0 60px 0']),
    ('QScrollBar::handle:vertical', ['background: #a5a4a4', 'border-radius: 6px', 'margin-left: 20px',
                                     'margin-right: 20px']),
    ('QScrollBar::add-line:vertical', ['border: none', 'background: rgb(239,239,239)', 'height: 60px',
                                       'subcontrol-position: bottom', 'subcontrol-origin: margin']),
    ('QScrollBar::sub-line:vertical', ['border: none', 'background: rgb(239,239,239)', 'height: 60px',
                                       'subcontrol-position: top', 'subcontrol-origin: margin']),
    ('QScrollBar::up-arrow:vertical', ['border: none', 'background: transparent',
                                       'image: url(:/icons/scroll_up.png)']),
    ('QScrollBar::down-arrow:vertical', ['border: none', 'background: transparent',
                                         'image: url(:/icons/scroll_down.png)']),
    ('QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical', ['background: transparent']),
]

NUMBER_RULES = ([
    ('QWidget#WgtPaymentNumber', ['background-color: transparent']),
    ('QLabel#lInfo, QLabel#lAdvert', ['background-color: transparent', 'border: 0px']),
    ('QFrame#fPaymentField', ['background-color: #e22f2f']),
] + base_bar_rules(('pbBack', 'pbNext'), ['background-color: #E6E3E3', 'color: rgb(149,147,147)']) + [
    ('QFrame #fLine', ['border: 2px solid #E7E7E7']),
    ('QPushButton#pbDelete', ['border-image: url(:/icons/delete.png)', 'color: white', 'font-size: 30pt']),
    ('QPushButton#pbDelete:pressed', ['border-image: url(:/icons/delete_pressed.png)']),
    ('QPushButton#pbAdmin', ['border-image: url(:/icons/roundedRect.png)', 'color: white', 'font-size: 30pt',
                             'padding-left: 20px', 'padding-right: 20px']),
    ('QPushButton#pbAdmin:pressed', ['border-image: url(:/icons/roundedRect_pressed.png)']),
    ('QLabel#lFieldCaption', ['color: white', 'font-size: 18pt']),
    ('QLabel#lStep', ['color: #F68E92', 'font-size: 18pt']),
    ('QLineEdit#leField', ['background-color: transparent', 'color: white', 'font-size: 48pt', 'font-weight: bold',
                           'padding-left: 10px', 'border: 0']),
])


def payment_number():
    caption_row = Lay('QHBoxLayout', 'horizontalLayout', [
        W('QLabel', 'lFieldCaption', text='', tr=False), W('QLabel', 'lStep', text='', tr=False),
        Spacer('horizontalSpacer', 40, 20, False)], (15, None, None, None), 30)
    field = W('QWidget', 'widget_3', props={'minimumSize': '<size><width>500</width><height>0</height></size>'},
              layout=Lay('QVBoxLayout', 'verticalLayout', [
                  caption_row, W('QLineEdit', 'leField', props={'enabled': '<bool>false</bool>',
                                                                'readOnly': '<bool>true</bool>'})], (0, 0, 0, 0), 0))
    header = W('QFrame', 'fPaymentField', props=FIXED_H(160), layout=Lay('QHBoxLayout', 'horizontalLayout_4', [
        field,
        W('QPushButton', 'pbAdmin', text='Admin\nzone', policy=('Preferred', 'Preferred'), props=FIXED_H(100)),
        W('QPushButton', 'pbDelete', text='Delete', fixed=(250, 100), nofocus=True)], (20, 10, 20, 10), 20))
    middle = W('QWidget', 'widget', layout=Lay('QHBoxLayout', 'horizontalLayout_2', [
        W('QLabel', 'lInfo', text='', tr=False, wrap=True, align='Qt::AlignCenter'),
        W('QFrame', 'fKeyboard', layout=Lay('QVBoxLayout', 'keyboardLayout', [], (0, 0, 0, 0), 0)),
        W('QLabel', 'lAdvert', text='', tr=False, align='Qt::AlignCenter')], (20, 20, 20, 20), 50))
    bar = ('Minimum', 'Expanding')
    bottom = W('QWidget', 'widget_2', policy=('Preferred', 'Fixed'), props=FIXED_H(100),
               layout=Lay('QHBoxLayout', 'horizontalLayout_3', [
                   W('QPushButton', 'pbBack', text='< Back', nofocus=True, policy=bar),
                   W('QPushButton', 'pbNext', text='Next >', nofocus=True, policy=bar,
                     props={'layoutDirection': '<enum>Qt::LeftToRight</enum>'})], (0, 0, 0, 0), 2))
    return top('WgtPaymentNumber', 1280, 800, FONT + rules(NUMBER_RULES),
               Lay('QVBoxLayout', 'verticalLayout_2', [header, middle, bottom], (0, 0, 0, 0), 0))


TARVIK_RULES = (base_bar_rules(('pbBack', 'pbNext', 'pbTest'), DISABLED_A) + [
    ('#fFrame', ['background-color: #E8291A']),
    ('#fFramePaymentData, #scrollAreaWidgetContents', ['background-color: white']),
] + SCROLL_RULES + [
    ('#widgetProviderIconAndName', ['border: 2px solid rgb(241,241,241)']),
    ('#widgetCommissionAndToPay', ['border-bottom: 2px solid rgb(236,102,99)', 'border-top: 2px solid rgb(236,102,99)']),
    ('#lHowToPay, #lAmountDescription', ['color: white', 'font-size: 14pt']),
    ('#lAmount', ['font-size: 30pt']),
    ('#lTextAmount', ['color: white', 'font-size: 30pt']),
    ('#lAmount, #lCommission, #lToPay, #customAmount', ['font-weight: bold', 'color: rgb(255, 182,181)']),
    ('#lCommission, #lToPay, #customAmount', ['font-size: 20pt']),
    ('#lTextCommission, #lTextToPay, #customAmountText', ['color: white', 'font-size: 14pt']),
    ('#scrollArea', ['border: none']),
])

BAR = ('Minimum', 'Expanding')


def provider_box(name, lay_name, margins, extra_icon=None, stretch=None):
    icon = W('QLabel', 'lProviderIcon', text='', tr=False, align='Qt::AlignCenter', policy=extra_icon)
    # A long name takes two lines beneath the logo.
    label = W('QLabel', 'lProviderName', text='', tr=False, align='Qt::AlignCenter', wrap=True)
    return W('QWidget', name, policy=('Fixed', 'Fixed'),
             props={'minimumSize': '<size><width>180</width><height>150</height></size>',
                    'maximumSize': '<size><width>180</width><height>150</height></size>'},
             layout=Box('QVBoxLayout', lay_name, [icon, label], margins, 6 if stretch is None else None,
                        stretch=stretch))


def tarvik():
    amount = W('QWidget', 'widgetAmount', layout=Lay('QHBoxLayout', 'horizontalLayout_2', [
        W('QLabel', 'lTextAmount', text='Inserted amount:'), W('QLabel', 'lAmount', text='', tr=False),
        Spacer('horizontalSpacer', 40, 20, False)], (0, 0, 0, 0), 10))
    commission = W('QWidget', 'widgetCommission', layout=Lay('QVBoxLayout', 'verticalLayout_2', [
        W('QLabel', 'lCommission', text='', tr=False),
        W('QLabel', 'lTextCommission', text='<b> Cash Handling Fee</b>')], (0, 0, 0, 0)))
    to_pay = W('QWidget', 'widgetToPay', layout=Lay('QVBoxLayout', 'verticalLayout_3', [
        W('QLabel', 'lToPay', text='', tr=False), W('QLabel', 'lTextToPay', text='To pay')], (0, 0, 0, 0)))
    amounts = W('QWidget', 'widgetCommissionAndToPay', layout=Lay('QHBoxLayout', 'layoutCommissionAndToPay',
                                                                   [commission, to_pay], (0, 10, 0, 10), 0))
    head = W('QFrame', 'fFrame', layout=Lay('QVBoxLayout', 'verticalLayout_4', [
        W('QLabel', 'lHowToPay',
          text='Insert notes individually. Wait until the amount is displayed. Then select "Pay".'),
        amount, amounts, W('QLabel', 'lAmountDescription', text='', tr=False)], (30, 30, 30, 30), 20))
    box = W('QWidget', 'widget_2', policy=('Maximum', 'Preferred'), layout=Lay('QVBoxLayout', 'verticalLayout_6', [
        provider_box('widgetProviderIconAndName', 'verticalLayout_5', (9, 9, 9, 9)),
        Spacer('verticalSpacer', 20, 40)], (30, 30, 0, 30), 0))
    contents = W('QWidget', 'scrollAreaWidgetContents', (0, 0, 1049, 627),
                 layout=Lay('QVBoxLayout', 'verticalLayout_7', [
                     W('QLabel', 'lPayFields', text='', tr=False, wrap=True,
                       align='Qt::AlignHCenter|Qt::AlignTop')], (0, 30, 30, 20), 0))
    area = W('QScrollArea', 'scrollArea', props={'widgetResizable': '<bool>true</bool>'}, children=[contents])
    data = W('QFrame', 'fFramePaymentData', layout=Lay('QHBoxLayout', 'horizontalLayout_4', [box, area],
                                                       (0, 0, 0, 0), 20))
    bottom = W('QWidget', 'widget', policy=('Preferred', 'Fixed'), props=FIXED_H(100),
               layout=Lay('QHBoxLayout', 'horizontalLayout', [
                   W('QPushButton', 'pbBack', text='< Back', nofocus=True, policy=BAR),
                   W('QPushButton', 'pbTest', text='Test bill', nofocus=True, policy=('Preferred', 'Expanding'),
                     props={'enabled': '<bool>false</bool>'}),
                   W('QPushButton', 'pbNext', text='Pay >', nofocus=True, policy=BAR)], (0, 0, 0, 0), 2))
    return top('WgtTarvik', 1280, 1024, FONT + rules(TARVIK_RULES),
               Lay('QVBoxLayout', 'verticalLayout', [head, data, bottom], (0, 0, 0, 0), 0))


POSTCHECK_RULES = (base_bar_rules(('pbBack', 'pbNext', 'pbBackToMain'), DISABLED_A) + [
    ('#fFrame', ['background-color: #E8291A']),
    ('#WgtPostCheck, #scrollArea, #scrollAreaWidgetContents', ['background-color: white']),
] + SCROLL_RULES + [
    ('#providerIconAndName', ['border: 2px solid rgb(241,241,241)']),
    ('#lProviderName', ['font-size: 12pt']),
    ('#label', ['font-size: 36pt', 'color: white']),
])


def postcheck():
    head = W('QFrame', 'fFrame', props=FIXED_H(160), layout=Lay('QHBoxLayout', 'horizontalLayout_2', [
        W('QLabel', 'label', text='Please confirm information entered'),
        W('QLabel', 'headerIcon', text='', tr=False, align='Qt::AlignRight|Qt::AlignVCenter')], (20, 10, 20, 10)))
    box = provider_box('providerIconAndName', 'verticalLayout_3', (9, 9, 9, 9), extra_icon=('Preferred', 'Expanding'),
                       stretch=(2, 1))
    wrapper = W('QWidget', 'providerIconAndNameWrapper', policy=('Preferred', 'Maximum'),
                layout=Lay('QHBoxLayout', 'horizontalLayout_3', [box], (0, 0, 0, 0), 0))
    contents = W('QWidget', 'scrollAreaWidgetContents', (0, 0, 729, 252),
                 layout=Lay('QVBoxLayout', 'verticalLayout', [
                     wrapper, W('QLabel', 'lPayFields', text='', tr=False, wrap=True,
                                align='Qt::AlignLeading|Qt::AlignLeft|Qt::AlignTop')], (20, 30, 20, 30), 30))
    area = W('QScrollArea', 'scrollArea', props={'autoFillBackground': '<bool>true</bool>',
                                                 'frameShape': '<enum>QFrame::NoFrame</enum>',
                                                 'widgetResizable': '<bool>true</bool>'}, children=[contents])
    bottom = W('QWidget', 'widget_2', policy=('Preferred', 'Fixed'), props=FIXED_H(100),
               layout=Lay('QHBoxLayout', 'horizontalLayout_4', [
                   W('QPushButton', 'pbBack', text='< Correct', nofocus=True, policy=BAR),
                   W('QPushButton', 'pbBackToMain', text=' Main menu', nofocus=True, policy=BAR,
                     props=icon_props(':/icons/mainMenu_white.png', 30, 30)),
                   W('QPushButton', 'pbNext', text='Next >', nofocus=True, policy=BAR)], (0, 0, 0, 0), 2))
    return top('WgtPostCheck', 790, 403, FONT + rules(POSTCHECK_RULES),
               Lay('QVBoxLayout', 'verticalLayout_2', [head, area, bottom], (0, 0, 0, 0), 0))


KEY_TEXT = ('QPushButton { background-color: black; color: white; border: none; border-radius: 5px; '
            'font: bold 18pt "Roboto"; padding-bottom: 5px; }\n'
            'QPushButton:pressed, QPushButton#pbCaps:checked, QPushButton#pbShift:checked, '
            'QPushButton#pbAlt:checked { background-color: #E22F2F; }\n'
            'QPushButton#pbBackspace { border-image: url(:/icons/key_backspace.png); }\n'
            'QPushButton#pbBackspace:pressed { border-image: url(:/icons/key_backspace_pressed.png); }\n')


def key(name, x, y, w=83, h=81, text='', checkable=False):
    props = {'checkable': '<bool>true</bool>'} if checkable else {}
    return W('QPushButton', name, (x, y, w, h), text=text, tr=False, nofocus=True, props=props)


def row(prefix, count, x, y):
    return [key('%s%d' % (prefix, c), x + (c - 1) * 84, y) for c in range(1, count + 1)]


def keyboard_top(name, w, h, keys, style):
    fk = W('QFrame', 'fKeyboard', (0, 0, w, h), style=style, children=keys)
    return W('QWidget', name, (0, 0, w, h), children=[fk], props={'windowTitle': string_xml('Keyboard', False)})


def full_keyboard():
    keys = row('pb_1_', 13, 8, 9) + [key('pbBackspace', 1100, 9, 124)]
    keys += [key('pbTab', 8, 91, 124, text='TAB')] + row('pb_2_', 13, 133, 91)
    keys += [key('pbCaps', 8, 173, 167, text='CAPS LOCK', checkable=True)] + row('pb_3_', 11, 176, 173)
    keys += [key('pbEnter', 1100, 173, 123, 163, 'ENTER')]
    keys += [key('pbShift', 8, 255, 207, text='SHIFT', checkable=True)] + row('pb_4_', 10, 216, 255)
    # The skin has no arrow images and the layouts file labels letters only, so the arrows are key texts.
    keys += [key('pbUp', 1056, 255, text='\u2191'), key('pbLang', 8, 337, 160), key('pbSpace', 169, 337, 802),
             key('pbLeft', 973, 337, text='\u2190'), key('pbDown', 1057, 337, text='\u2193'),
             key('pbRight', 1141, 337, text='\u2192')]
    style = ('QFrame#fKeyboard { background-color: white; margin: 0px; padding: 0px; border: none; }\n' + KEY_TEXT
             + 'QPushButton#pbEnter { border-image: url(:/icons/key_enter.png); background-color: transparent; '
               'padding-bottom: 80px; }\n'
               'QPushButton#pbEnter:pressed { border-image: url(:/icons/key_enter_pressed.png); }\n'
               'QPushButton#pbTab, QPushButton#pbCaps, QPushButton#pbShift, QPushButton#pbLang { text-align: left; '
               'padding-top: 25px; padding-left: 15px; }\n')
    return keyboard_top('keyboard_text_full', 1232, 427, keys, style.replace('\\n', '\n'))


def small_keyboard():
    keys = [key('pbCaps', 8, 16, 123, text='CAPS\nLOCK', checkable=True)] + row('pb_2_', 12, 133, 16)
    keys += [key('pb_1_1', 1141, 15)]
    keys += [key('pbShift', 8, 98, 166, text='SHIFT', checkable=True)] + row('pb_3_', 11, 176, 98)
    keys += [key('pbBackspace', 1100, 98, 124)]
    keys += [key('pbLang', 8, 180, 102), key('pbAlt', 112, 180, 102, text='ALT', checkable=True)]
    keys += row('pb_4_', 9, 216, 180) + [key('pbSpace', 972, 180, 252)]
    style = ('QFrame#fKeyboard { background-color: white; margin: 0px; padding: 0px; border: none; }\n' + KEY_TEXT
             + 'QPushButton#pbCaps { text-align: left; padding-top: 10px; padding-bottom: 10px; padding-left: 15px; }\n'
               'QPushButton#pbShift, QPushButton#pbLang, QPushButton#pbAlt { text-align: left; padding-top: 25px; '
               'padding-left: 15px; }\n')
    return keyboard_top('keyboard_text_small', 1232, 281, keys, style.replace('\\n', '\n'))


def number_pad():
    def digit(name, text):
        return W('QPushButton', name, text=text, tr=False, nofocus=True, policy=('Minimum', 'Expanding'))

    def line(name):
        return W('QFrame', name, props={'minimumSize': '<size><width>0</width><height>2</height></size>',
                                        'maximumSize': '<size><width>16777215</width><height>2</height></size>',
                                        'frameShape': '<enum>QFrame::HLine</enum>'})

    def page(name, keys):
        return W('QWidget', name, layout=Lay('QHBoxLayout', 'layout_' + name, keys, (0, 0, 0, 0), 0))

    cells = []
    for n in range(9):
        r, c = divmod(n, 3)
        cells.append(Cell(digit('pbDigit_%d' % (n + 1), str(n + 1)), r * 2, c))
    cells += [Cell(line('fLine'), 1, 0, 1, 3), Cell(line('fLine2'), 3, 0, 1, 3), Cell(line('fLine3'), 6, 0, 1, 3)]
    stack = W('QStackedWidget', 'buttonType', policy=('Preferred', 'Expanding'),
              props={'currentIndex': '<number>1</number>'}, children=[
                  page('page_Numbers', [digit('pbDigit_02', '0'), digit('pbDigit_Dot', '.'),
                                        digit('pbDigit_Slash', '/')]),
                  page('page_Zero', [digit('pbDigit_0', '0')]),
                  page('page_ClearCancel', [digit('pbDigit_03', '0'), digit('pb_Clear', 'CLEAR'),
                                            digit('pb_Cancel', 'CANCEL')])])
    cells.append(Cell(stack, 7, 0, 1, 3))
    grid = Box('QGridLayout', 'gridLayout', cells, (2, 2, 2, 2))
    style = ('QFrame#fKeyboard { background-color: transparent; }\n'
             'QPushButton { background-color: transparent; color: black; font: 48pt "Roboto"; border: none; }\n'
             'QPushButton:pressed { background-color: black; color: white; border-radius: 10px; }\n'
             '#page_ClearCancel QPushButton#pb_Clear, #page_ClearCancel QPushButton#pb_Cancel { font: 24pt "Roboto"; }\n'
             'QFrame#fLine, QFrame#fLine2, QFrame#fLine3 { border: 2px solid #E7E7E7; }\n')
    fk = W('QFrame', 'fKeyboard', (0, 0, 456, 472), style=style.replace('\\n', '\n'), layout=grid)
    return W('QWidget', 'keyboard_number', (0, 0, 456, 472), children=[fk],
             props={'windowTitle': string_xml('Keyboard', False)})


def main():
    for make in (select, provider_group, payment_buttons, provider_search, payment_number, tarvik, postcheck):
        form = make()
        g.write_form('%s/%s.ui' % (ROOT, form.name.lower()), form, L, g.RICH)
    for make in (full_keyboard, small_keyboard, number_pad):
        form = make()
        g.write_form('%s/keyboard/%s.ui' % (ROOT, form.name), form, L)


if __name__ == '__main__':
    main()
