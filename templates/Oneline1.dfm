// Kelvandrossa report template: the one-line schedule.
// The same records as the shooting schedule, one line a scene under its day heading (again, marked
// "(continued)", on a page the day goes on over), each day closed by a strip like the board's
// day divider with the day's pages and scenes (DayTotalField; GroupEndField's text begins it),
// the whole schedule's totals at the end. A row grows with the longest of its cells.
object Oneline: TReport
  Title = 'Kelvandrossa - One-line schedule'
  PaperSize = Locale
  Orientation = Portrait
  Margins = (10 10 10 10)
  Font.Name = 'Arial'
  Font.Size = 9
  object Head: TBand
    Kind = PageHeader
    Height = 21
    Stretch = True
    object Logo: TImage
      Left = 0
      Top = 0
      Width = 24
      Height = 17
    end
    object SheetTitle: TLabel
      Left = 26
      Top = 0
      Width = 120
      Height = 8
      Caption = 'ONE-LINE SCHEDULE'
      Font.Size = 15
      Font.Style = [Bold]
    end
    object PictureField: TField
      Left = 26
      Top = 8
      Width = 120
      Height = 6
      Font.Size = 11
      Font.Style = [Bold]
      WordWrap = True
      Stretch = True
    end
    object CompanyField: TField
      Left = 26
      Top = 14
      Width = 120
      Height = 4.5
      Font.Size = 8
      WordWrap = True
      Stretch = True
    end
    object HeadPage: TSysField
      Left = 146
      Top = 0
      Width = 44
      Height = 5
      Data = PageOfPages
      Caption = 'Page '
      Font.Size = 8
      Font.Style = [Bold]
      Alignment = Right
    end
    object HeadDate: TSysField
      Left = 146
      Top = 5
      Width = 44
      Height = 4.5
      Data = Date
      Caption = 'Printed '
      Font.Size = 7
      Alignment = Right
    end
    object HeadRule: TLine
      Left = 0
      Top = 19
      Width = 190
      Height = 0
      Pen.Width = 0.5
    end
  end
  object Foot: TBand
    Kind = PageFooter
    Height = 6
    object FootRule: TLine
      Left = 0
      Top = 1
      Width = 190
      Height = 0
      Pen.Width = 0.2
      Pen.Color = clGray
    end
    object PrintedOn: TSysField
      Left = 0
      Top = 1.5
      Width = 63.33
      Height = 4
      Data = DateTime
      Caption = 'Printed '
      Font.Size = 6.5
      Font.Color = clGray
    end
    object PageNo: TSysField
      Left = 63.33
      Top = 1.5
      Width = 63.33
      Height = 4
      Data = PageOfPages
      Caption = 'Page '
      Font.Size = 6.5
      Font.Color = clGray
      Alignment = Center
    end
    object TemplateName: TSysField
      Left = 126.67
      Top = 1.5
      Width = 63.33
      Height = 4
      Data = FileName
      Font.Size = 6.5
      Font.Color = clGray
      Alignment = Right
    end
  end
  object Columns: TBand
    Kind = ColumnHeader
    Height = 6
    RepeatOnEveryPage = True
    object ColLab0: TLabel
      Left = 0
      Top = 0.5
      Width = 14
      Height = 5
      Caption = 'Scene'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object ColLab1: TLabel
      Left = 14
      Top = 0.5
      Width = 12
      Height = 5
      Caption = 'Page'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object ColLab2: TLabel
      Left = 26
      Top = 0.5
      Width = 52
      Height = 5
      Caption = 'Location'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object ColLab3: TLabel
      Left = 78
      Top = 0.5
      Width = 60
      Height = 5
      Caption = 'Synopsis'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object ColLab4: TLabel
      Left = 138
      Top = 0.5
      Width = 16
      Height = 5
      Caption = 'Pages'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
    object ColLab5: TLabel
      Left = 154
      Top = 0.5
      Width = 36
      Height = 5
      Caption = 'Cast'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00EEEEEE
      Frame = [All]
      Pen.Width = 0.25
      Layout = Center
    end
  end
  object DayHead: TBand
    Kind = GroupHeader
    Height = 6
    GroupKey = 'DayField'
    KeepTogether = True
    Stretch = True
    RepeatOnEveryPage = True
    ContinuedText = ' (continued)'
    object DayField: TField
      Left = 0
      Top = 1
      Width = 190
      Height = 4.8
      Font.Size = 8
      Font.Style = [Bold]
      Color = $00EEEEEE
      Layout = Center
      WordWrap = True
      Stretch = True
    end
  end
  object Scenes: TBand
    Kind = Detail
    Height = 4.6
    Stretch = True
    KeepTogether = True
    object SceneField: TField
      Left = 0
      Top = 0.7
      Width = 14
      Height = 3.3
      Font.Size = 7.5
      Layout = Top
      Font.Style = [Bold]
      WordWrap = True
      Stretch = True
    end
    object PageField: TField
      Left = 14
      Top = 0.7
      Width = 12
      Height = 3.3
      Font.Size = 7.5
      Layout = Top
      WordWrap = True
      Stretch = True
    end
    object LocationField: TField
      Left = 26
      Top = 0.7
      Width = 52
      Height = 3.3
      Font.Size = 7.5
      Layout = Top
      WordWrap = True
      Stretch = True
    end
    object SynopsisField: TField
      Left = 78
      Top = 0.7
      Width = 60
      Height = 3.3
      Font.Size = 7.5
      Layout = Top
      WordWrap = True
      Stretch = True
    end
    object PagesField: TField
      Left = 138
      Top = 0.7
      Width = 16
      Height = 3.3
      Font.Size = 7.5
      Layout = Top
      WordWrap = True
      Stretch = True
    end
    object CastField: TField
      Left = 154
      Top = 0.7
      Width = 36
      Height = 3.3
      Font.Size = 7.5
      Layout = Top
      WordWrap = True
      Stretch = True
    end
    object CatagoryField1: TField
      Left = 0
      Top = 0
      Width = 0
      Height = 0
    end
    object CatagoryField2: TField
      Left = 0
      Top = 0
      Width = 0
      Height = 0
    end
    object CatagoryField3: TField
      Left = 0
      Top = 0
      Width = 0
      Height = 0
    end
    object RowRule: TLabel
      Left = 0
      Top = 0
      Width = 190
      Height = 4.6
      Caption = ''
      Frame = [Bottom]
      Pen.Width = 0.15
      Pen.Color = clSilver
      Stretch = True
    end
  end
  object DayEnd: TBand
    Kind = GroupFooter
    Height = 6
    GroupKey = 'DayField'
    Stretch = True
    object GroupEndField: TField
      Left = 0
      Top = 0
      Width = 0
      Height = 0
    end
    object DayTotalField: TField
      Left = 0
      Top = 0.6
      Width = 190
      Height = 4.4
      Font.Size = 7
      Font.Style = [Bold]
      Font.Color = clWhite
      Color = $00603020
      Alignment = Center
      Layout = Center
      WordWrap = True
      Stretch = True
    end
  end
  object Totals: TBand
    Kind = Summary
    Height = 17
    Stretch = True
    object TotalRule: TLine
      Left = 0
      Top = 3
      Width = 190
      Height = 0
      Pen.Width = 0.5
    end
    object GrandTotal: TField
      Left = 0
      Top = 4.5
      Width = 190
      Height = 5.5
      Font.Size = 10
      Font.Style = [Bold]
      Alignment = Center
    end
    object ScheduleTotalField: TField
      Left = 0
      Top = 11
      Width = 190
      Height = 5
      Font.Size = 9
      Font.Style = [Bold]
      Alignment = Center
      WordWrap = True
      Stretch = True
    end
  end
end
